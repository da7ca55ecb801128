#include "StaffDatabase.h"
#include "frame/MainModule.h"
#include "frame/frmFirma.h"
#include "frame/frmMain.h"
#include "frame/frmPracownik.h"
#include "frame/modActions.h"
#include "frame/modUprawnienia.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"
#include "platform/registry/ProgramFolder.h"
#include "schema/EmployeePassword.h"
#include "support/ScriptedUiSeam.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The main window's part: an MDI area and the navigator logged on to the staff database; the
// deposit and calendar windows are handed out by name as the main window does.
class StartPage : public ::testing::Test {
protected:
    void SetUp() override {
        modUprawnienia::Reset();
        main.setCentralWidget(area);
        navi = new navigator::XNavigator(&main);
        navi->SetAutoLogin(false);
        navi->SetMdiArea(area);
        navi->SetDatabaseName(db.Path);
        navi->SetSystemDB(db.Mdw);
        navi->SetUserName(QStringLiteral("QZVAdmin"));
        navi->SetPassword(QStringLiteral("test"));
        ASSERT_TRUE(navi->Logon());
        QObject::connect(navi, &navigator::XNavigator::GetForm, navi, [this](const QString& name, QWidget*& form) {
            for (const char* known : {"frmKlient", "frmLista", "frmPrzedmioty", "frmTerminy"})
                if (name == QLatin1String(known)) {
                    form = new QWidget;
                    form->setObjectName(name);
                }
        });
        modActions::SetMainNavigator(navi);
    }

    void TearDown() override {
        for (QMdiSubWindow* sub : area->subWindowList())
            delete sub;
        delete modActions::frmMainRef().Get();
        modActions::frmMainRef().Reset();
        modActions::SetMainNavigator(nullptr);
        modUprawnienia::Reset();
    }

    frmMain& Page() {
        frmMain& page = *modActions::frmMainRef();
        navi->ShowForm(&page, QString(), true);
        return page;
    }

    template <typename T = QWidget> T* Child(const char* name) {
        T* widget = Page().findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }

    void LogOn(const QString& password) {
        Child<QLineEdit>("txtHaslo")->setText(password);
        Child<QPushButton>("cmdZaloguj")->click();
    }

    bool Shown(const char* frame) { return !Child<QGroupBox>(frame)->isHidden(); }

    QStringList OpenWindows() const {
        QStringList names;
        for (QMdiSubWindow* sub : area->subWindowList())
            if (sub->widget() && sub->widget()->objectName() != QLatin1String("frmMain"))
                names << sub->widget()->objectName();
        return names;
    }

    StaffDatabase db;
    ScopedScriptedUi ui;
    QMainWindow main;
    QMdiArea* area = new QMdiArea;
    navigator::XNavigator* navi = nullptr;
};

} // namespace

TEST_F(StartPage, TheOnlyEmployeeIsChosenAndLogsOnWithTheRightPassword) {
    const int id = db.AddEmployee(QStringLiteral("Anna"), HashEmployeePassword(QStringLiteral("tajne")), {2});
    EXPECT_EQ(Child<navigator::DBCombo>("dbPracownik")->BoundText(), QString::number(id));
    EXPECT_TRUE(Shown("fraLogowanie"));
    LogOn(QStringLiteral("tajne"));
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(modUprawnienia::CurrentPracownikId, id);
    EXPECT_FALSE(Shown("fraLogowanie"));
    EXPECT_TRUE(Shown("fraObsluga"));
    EXPECT_TRUE(navi->AllowEdit());
}

TEST_F(StartPage, AWrongPasswordIsRefusedAndTheEmployeeMayTryAgain) {
    db.AddEmployee(QStringLiteral("Anna"), HashEmployeePassword(QStringLiteral("tajne")), {2});
    LogOn(QStringLiteral("Tajne"));
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_EQ(ui->Messages[0].Text, QStringLiteral("Niepoprawne hasło wybranego pracownika!"));
    EXPECT_EQ(ui->Messages[0].Icon(), forms::vbCritical);
    EXPECT_TRUE(Shown("fraLogowanie"));
    EXPECT_EQ(modUprawnienia::CurrentPracownikId, 0);
    LogOn(QStringLiteral("tajne"));
    EXPECT_EQ(ui->Messages.size(), 1);
    EXPECT_FALSE(Shown("fraLogowanie"));
}

TEST_F(StartPage, APlainTextPasswordIsAcceptedOnceAndStoredAsAHash) {
    const int id = db.AddEmployee(QStringLiteral("Anna"), QStringLiteral("Haslo1"), {2});
    LogOn(QStringLiteral("haslo1")); // letter case counts
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Niepoprawne hasło wybranego pracownika!")});
    EXPECT_EQ(db.StoredPassword(id), QStringLiteral("Haslo1"));
    LogOn(QStringLiteral("Haslo1"));
    EXPECT_EQ(ui->Messages.size(), 1);
    EXPECT_EQ(modUprawnienia::CurrentPracownikId, id);
    const QString stored = db.StoredPassword(id);
    EXPECT_TRUE(IsEmployeePasswordHash(stored));
    EXPECT_LE(stored.size(), 50);
    EXPECT_TRUE(VerifyEmployeePassword(QStringLiteral("Haslo1"), stored));
}

TEST_F(StartPage, AnEmptyStoredPasswordTakesAnEmptyBox) {
    db.AddEmployee(QStringLiteral("Anna"), QString(), {});
    LogOn(QString());
    EXPECT_TRUE(ui->Messages.isEmpty());
    EXPECT_FALSE(Shown("fraLogowanie"));
}

TEST_F(StartPage, WithSeveralEmployeesOneMustBeChosen) {
    db.AddEmployee(QStringLiteral("Anna"), QString(), {2});
    db.AddEmployee(QStringLiteral("Piotr"), QString(), {2});
    EXPECT_TRUE(Child<navigator::DBCombo>("dbPracownik")->BoundText().isEmpty());
    LogOn(QString());
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Wybierz pracownika!")});
    EXPECT_EQ(ui->Messages[0].Icon(), forms::vbCritical);
    EXPECT_TRUE(Shown("fraLogowanie"));
}

TEST_F(StartPage, GroupsFollowTheRights) {
    struct Case {
        QList<int> rights;
        bool admin, obsluga, magazyn;
    };
    const QList<Case> cases = {{{1, 2, 3, 4}, true, true, true},
                               {{4}, false, false, true},
                               {{2, 3}, false, true, false},
                               {{1}, true, false, false},
                               {{}, false, false, false}};
    for (const Case& c : cases) {
        const int id = db.AddEmployee(QStringLiteral("P"), QString(), c.rights);
        Page().findChild<navigator::DBCombo*>(QStringLiteral("dbPracownik"))->ReFill();
        Child<navigator::DBCombo>("dbPracownik")->SetBoundText(QString::number(id));
        LogOn(QString());
        EXPECT_EQ(Shown("fraAdmin"), c.admin) << id;
        EXPECT_EQ(Shown("fraObsluga"), c.obsluga) << id;
        EXPECT_EQ(Shown("fraMagazyn"), c.magazyn) << id;
        EXPECT_EQ(navi->AllowEdit(), c.obsluga) << id;
        EXPECT_FALSE(Shown("fraLogowanie"));
        EXPECT_FALSE(Child<QGroupBox>("Frame1")->isHidden());
        // A fresh page for the next employee.
        delete modActions::frmMainRef().Get();
    }
}

TEST_F(StartPage, ButtonsCarryTheirCaptionsAndKeyHints) {
    EXPECT_EQ(Child<QGroupBox>("fraObsluga")->title(), QStringLiteral("Obsługa merwastów"));
    EXPECT_EQ(Child<QGroupBox>("fraMagazyn")->title(), QStringLiteral("Magazyn"));
    EXPECT_EQ(Child<QPushButton>("cmdLista")->toolTip(), QStringLiteral("Ctrl + D"));
    EXPECT_EQ(Child<QPushButton>("cmdKopia")->toolTip(), QStringLiteral("Ctrl + A"));
    EXPECT_EQ(Child<QPushButton>("cmdExit")->toolTip(), QStringLiteral("Alt + F4"));
    EXPECT_EQ(Child<QLabel>("lblLista2")->text(), QStringLiteral("Lista merwastów          (Zmiana położenia)"));
    EXPECT_EQ(Child<QLabel>("lblSerwis")->text(), QStringLiteral("Serwis - ustawienia"));
}

TEST_F(StartPage, EachActionOpensItsWindowOrDialog) {
    db.AddEmployee(QStringLiteral("Admin"), QString(), {1, 2, 3, 4});
    db.Database->Execute(QStringLiteral("INSERT INTO RAP_RAPORTY VALUES (2, 'magazyn', '')"), dao::dbFailOnError);
    db.Database->Execute(QStringLiteral("INSERT INTO RAP_WYDRUKI_RAPORTOW VALUES (2, 7, 'saldo ilości wg typu przedmiotu', "
                                        "'Saldo', '.\\raporty\\r002007.rpt')"),
                         dao::dbFailOnError);
    db.Database->Execute(QStringLiteral("INSERT INTO Rap_wywolania_raportow VALUES (2, 'Zestawienia o przedmiotach', 2, "
                                        "'?;?;?', 7, '@klient_nip;@samochod_rejestracja;@przyjecie_data', 0)"),
                         dao::dbFailOnError);
    db.Database->Execute(QStringLiteral("INSERT INTO RAP_wywolania_na_liscie VALUES (2, 1)"), dao::dbFailOnError);
    LogOn(QString());

    const QList<QPair<QString, QString>> windows = {
        {QStringLiteral("klienci"), QStringLiteral("frmKlient")},   {QStringLiteral("terminy"), QStringLiteral("frmTerminy")},
        {QStringLiteral("lista"), QStringLiteral("frmLista")},      {QStringLiteral("przedmioty"), QStringLiteral("frmPrzedmioty")},
        {QStringLiteral("firma"), QStringLiteral("frmFirma")},      {QStringLiteral("pracownicy"), QStringLiteral("frmPracownik")}};
    for (const auto& [action, window] : windows) {
        modActions::DoAction(action);
        EXPECT_TRUE(OpenWindows().contains(window)) << action.toStdString();
    }
    EXPECT_EQ(modActions::frmFirmaRef().Get()->windowTitle(), QStringLiteral("Serwis - ustawienia"));

    QStringList dialogs;
    QStringList reportTexts;
    for (int i = 0; i < 3; ++i)
        ui->DialogHandlers.push_back([&](QDialog& dialog) {
            dialogs << dialog.objectName();
            if (auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("lstRaporty")))
                for (QTreeWidgetItem* item = list->topLevelItem(0); item; item = list->itemBelow(item))
                    reportTexts << item->text(0);
            return int(QDialog::Rejected);
        });
    modActions::DoAction(QStringLiteral("slowniki"));
    modActions::DoAction(QStringLiteral("import"));
    modActions::DoAction(QStringLiteral("raporty"));
    EXPECT_EQ(dialogs, (QStringList{QStringLiteral("dlgSlownik"), QStringLiteral("dlgImport"), QStringLiteral("dlgRaporty")}));
    EXPECT_EQ(reportTexts, (QStringList{QStringLiteral("magazyn"), QStringLiteral("Zestawienia o przedmiotach")}));

    MainModule::strDSN = QStringLiteral("QZV MERWAST");
    modActions::DoAction(QStringLiteral("skarbol"));
    ASSERT_EQ(ui->StartedProcesses.size(), 1);
    EXPECT_EQ(ui->StartedProcesses[0].Program, registry::ProgramDir() + QStringLiteral("/Skarbol"));
    EXPECT_EQ(ui->StartedProcesses[0].Arguments, QStringList{QStringLiteral("QZV MERWAST")});
    EXPECT_EQ(ui->StartedProcesses[0].WorkingDirectory, registry::ProgramDir());
    EXPECT_TRUE(ui->Messages.isEmpty());

    ui->StartProcessResult = false;
    modActions::DoAction(QStringLiteral("skarbol"));
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Błąd wywołania programu Skarbolator")});
}

TEST_F(StartPage, WarehouseModeAndMenusThroughTheIndexRoutines) {
    db.AddEmployee(QStringLiteral("Admin"), QString(), {1, 2, 4});
    LogOn(QString());
    modActions::MagazynMenu(1);
    ASSERT_EQ(OpenWindows(), QStringList{QStringLiteral("frmLista")});
    EXPECT_TRUE(navi->FormByName(QStringLiteral("frmLista"))->property("OgraniczoneUprawnienia").toBool());
    modActions::AdministracjaMenu(2);
    modActions::MerwastyMenu(1);
    for (int outside : {0, 6})
        modActions::MerwastyMenu(outside);
    modActions::DoAction(QStringLiteral("Klienci"));
    EXPECT_EQ(OpenWindows(), (QStringList{QStringLiteral("frmLista"), QStringLiteral("frmPracownik"), QStringLiteral("frmKlient")}));
}

TEST_F(StartPage, OnlyWarehouseRightReachesNoAdministrationWindow) {
    db.AddEmployee(QStringLiteral("Magazynier"), QString(), {4});
    LogOn(QString());
    EXPECT_TRUE(Shown("fraMagazyn"));
    EXPECT_FALSE(navi->AllowEdit());
    // Menus by index, action names, and the hidden buttons clicked all the same.
    for (int index = 1; index <= 5; ++index) {
        modActions::AdministracjaMenu(index);
        modActions::MerwastyMenu(index);
    }
    for (const char* action : {"firma", "pracownicy", "slowniki", "import", "skarbol", "klienci", "lista", "raporty"})
        modActions::DoAction(QString::fromLatin1(action));
    for (const char* button : {"cmdSerwis", "cmdPracownicy", "cmdSlowniki", "cmdImport", "cmdKopia", "cmdKlient",
                               "cmdLista", "cmdReports", "cmdTerminy", "cmdPrzedmioty"})
        Child<QPushButton>(button)->click();
    EXPECT_TRUE(OpenWindows().isEmpty()) << OpenWindows().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(ui->StartedProcesses.isEmpty());
    EXPECT_TRUE(ui->Messages.isEmpty());
    // Its own action still works.
    Child<QPushButton>("cmdLista2")->click();
    EXPECT_EQ(OpenWindows(), QStringList{QStringLiteral("frmLista")});
}

TEST_F(StartPage, UnloadFormEmptiesTheReference) {
    db.AddEmployee(QStringLiteral("Admin"), QString(), {1});
    LogOn(QString());
    modActions::DoAction(QStringLiteral("pracownicy"));
    frmPracownik* first = modActions::frmPracownikRef().Get();
    ASSERT_TRUE(first);
    modActions::UnloadForm(QStringLiteral("frmPracownik"));
    EXPECT_FALSE(modActions::frmPracownikRef().Get());
}
