/*
 * Builds the windows that the navigator tests drive. TestMainWindow gives one navigator an MDI
 * area, a toolbar, three menus and the connection settings that every logon copies. ClientWindow
 * binds an XForm over KLIENCI to four line edits, a check box and a combo that lists STANOWISKA.
 * SubItemDialog puts a second navigator, with its own toolbar and workspace name, over an XForm on
 * POZYCJE. XFields entries name their controls by object name, so each widget's object name must
 * match its entry.
 */
#pragma once

#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

// A small main window for the tests: an MDI area, the navigator's toolbar and its three menus.
class TestMainWindow : public QMainWindow {
public:
    TestMainWindow() {
        setObjectName(QStringLiteral("XMDIForm"));
        area = new QMdiArea(this);
        setCentralWidget(area);
        toolbar = addToolBar(QStringLiteral("Toolbar1"));
        toolbar->setObjectName(QStringLiteral("Toolbar1"));
        editMenu = menuBar()->addMenu(QStringLiteral("&Edycja"));
        recordMenu = menuBar()->addMenu(QStringLiteral("&Rekord"));
        windowMenu = menuBar()->addMenu(QStringLiteral("Okno"));
        XNavi = new navigator::XNavigator(this);
        XNavi->setObjectName(QStringLiteral("XNavi"));
        // Auto-login is off, so nothing logs on until a test calls Logon itself.
        XNavi->SetAutoLogin(false);
        XNavi->SetMdiArea(area);
        XNavi->SetToolbar(toolbar);
        XNavi->SetMenus(editMenu, recordMenu, windowMenu);
        // These settings reach the workspace opener on logon, and SubItemDialog copies them to its
        // own navigator.
        XNavi->SetDatabaseName(QStringLiteral("/data/merwast.mdb"));
        XNavi->SetSystemDB(QStringLiteral("/data/merwast.mdw"));
        XNavi->SetUserName(QStringLiteral("QZVAdmin"));
        XNavi->SetPassword(QStringLiteral("tajne-haslo-42"));
    }
    QMdiArea* area;
    QToolBar* toolbar;
    QMenu* editMenu;
    QMenu* recordMenu;
    QMenu* windowMenu;
    navigator::XNavigator* XNavi;
};

// A record window over the demo table KLIENCI.
class ClientWindow : public QWidget {
public:
    explicit ClientWindow(const QString& name = QStringLiteral("frmKlient")) {
        setObjectName(name);
        setWindowTitle(QStringLiteral("Klient"));
        // There are two data sources: datKlienci feeds the form, and datStanowiska feeds only the
        // combo's list.
        datKlienci = new navigator::Data(this);
        datKlienci->setObjectName(QStringLiteral("datKlienci"));
        datKlienci->SetRecordSource(QStringLiteral("KLIENCI"));
        datStanowiska = new navigator::Data(this);
        datStanowiska->setObjectName(QStringLiteral("datStanowiska"));
        datStanowiska->SetRecordSource(QStringLiteral("STANOWISKA"));
        xfrm = new navigator::XForm(this);
        xfrm->setObjectName(QStringLiteral("xfrmKlient"));
        auto* layout = new QVBoxLayout(xfrm);
        // Each edit is a child of xfrm, is added to the layout in order, and is named after its
        // XFields entry.
        const auto line = [&](const char* name) {
            auto* edit = new QLineEdit(xfrm);
            edit->setObjectName(QString::fromLatin1(name));
            layout->addWidget(edit);
            return edit;
        };
        txtId = line("txtId");
        txtNumer = line("txtNumer");
        txtNazwa = line("txtNazwa");
        txtData = line("txtData");
        chkAktywny = new QCheckBox(xfrm);
        chkAktywny->setObjectName(QStringLiteral("chkAktywny"));
        dbcStanowisko = new navigator::DBCombo(xfrm);
        dbcStanowisko->setObjectName(QStringLiteral("dbcStanowisko"));
        // The combo lists stanowisko_nazwa from STANOWISKA and binds stanowisko_id, the same
        // column that the form's XFields entry stores in KLIENCI.
        dbcStanowisko->SetRowSource(datStanowiska);
        dbcStanowisko->SetListField(QStringLiteral("stanowisko_nazwa"));
        dbcStanowisko->SetBoundColumn(QStringLiteral("stanowisko_id"));
        dbcStanowisko->SetTag(QStringLiteral("datStanowiska"));
        xfrm->SetData(datKlienci);
        xfrm->SetCaption(QStringLiteral("Klienci"));
        xfrm->SetCaptionFields({QStringLiteral("numer")});
        xfrm->SetDataField(QStringLiteral("klient_id"));
        xfrm->SetShort(QStringLiteral("XJanusShort"));
        // Each entry holds a control name, a column, the caption used in messages, a number, a
        // read-only flag and a type code that matches the fixture's column type. The nazwa and
        // opis entries carry 2, and the dialog test treats opis as a required field.
        xfrm->SetXFields({
            {QStringLiteral("txtId"), QStringLiteral("klient_id"), QStringLiteral("Id"), 0, true, 4},
            {QStringLiteral("txtNumer"), QStringLiteral("numer"), QStringLiteral("Numer klienta"), 0, false, 10},
            {QStringLiteral("txtNazwa"), QStringLiteral("nazwa"), QStringLiteral("Nazwa"), 2, false, 12},
            {QStringLiteral("txtData"), QStringLiteral("data"), QStringLiteral("Data"), 0, false, 8},
            {QStringLiteral("chkAktywny"), QStringLiteral("aktywny"), QStringLiteral("Aktywny"), 0, false, 1},
            {QStringLiteral("dbcStanowisko"), QStringLiteral("stanowisko_id"), QStringLiteral("Stanowisko"), 0, false, 4},
        });
    }
    navigator::Data* datKlienci;
    navigator::Data* datStanowiska;
    navigator::XForm* xfrm;
    QLineEdit* txtId;
    QLineEdit* txtNumer;
    QLineEdit* txtNazwa;
    QLineEdit* txtData;
    QCheckBox* chkAktywny;
    navigator::DBCombo* dbcStanowisko;
};

// A record dialog with its own navigator over POZYCJE, the positions of a contract.
class SubItemDialog : public QDialog {
public:
    explicit SubItemDialog(navigator::XNavigator& main) {
        setObjectName(QStringLiteral("dlgSubItem"));
        // The dialog gets a navigator of its own; the main one is used only to copy the connection
        // at the end.
        XNavi = new navigator::XNavigator(this, true);
        XNavi->setObjectName(QStringLiteral("XNavi"));
        // This name reaches the workspace opener together with the copied connection settings.
        XNavi->SetWorkspaceName(QStringLiteral("XDialogWorkspaceSubItem"));
        toolbar = new QToolBar(this);
        toolbar->setObjectName(QStringLiteral("Toolbar1"));
        // The dialog has its own toolbar, which the form's navigator reports through Toolbar.
        XNavi->SetToolbar(toolbar);
        datSubItem = new navigator::Data(this);
        datSubItem->setObjectName(QStringLiteral("datSubItem"));
        datSubItem->SetRecordSource(QStringLiteral("POZYCJE"));
        xfrmDane = new navigator::XForm(this);
        xfrmDane->setObjectName(QStringLiteral("xfrmDane"));
        auto* layout = new QVBoxLayout(xfrmDane);
        txtOpis = new QLineEdit(xfrmDane);
        txtOpis->setObjectName(QStringLiteral("txtOpis"));
        layout->addWidget(txtOpis);
        txtMerwastId = new QLineEdit(xfrmDane);
        txtMerwastId->setObjectName(QStringLiteral("txtMerwastId"));
        layout->addWidget(txtMerwastId);
        // The form is set up before the connection is copied, so by the end of the constructor
        // xfrmDane already answers XNavigator with this dialog's navigator.
        xfrmDane->SetData(datSubItem);
        xfrmDane->SetCaption(QStringLiteral("Przechowywany przedmiot"));
        xfrmDane->SetDataField(QStringLiteral("pozycja_id"));
        // txtMerwastId is read-only, so new records get merwast_id from code, as the dialog test's
        // BeforeUpdate handler does.
        xfrmDane->SetXFields({
            {QStringLiteral("txtOpis"), QStringLiteral("opis"), QStringLiteral("Opis"), 2, false, 10},
            {QStringLiteral("txtMerwastId"), QStringLiteral("merwast_id"), QStringLiteral("Merwast"), 0, true, 4},
        });
        // The dialog's load step: the main navigator's connection, in this order.
        XNavi->CopyConnectionFrom(main);
    }
    navigator::XNavigator* XNavi;
    QToolBar* toolbar;
    navigator::Data* datSubItem;
    navigator::XForm* xfrmDane;
    QLineEdit* txtOpis;
    QLineEdit* txtMerwastId;
};
