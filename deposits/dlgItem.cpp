// The intake-edit dialog: its controls, loading, showing and keys.
#include "deposits/dlgItem.h"

#include "deposits/PositionColumns.h"
#include "frame/DesignControls.h"
#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/modUprawnienia.h"
#include "grid/CJanus.h"
#include "platform/dao/DaoTypes.h"
#include "platform/forms/DateBox.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/KeyPresses.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXConstants.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XFormMode.h"
#include "platform/navigator/XNavigator.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <utility>

namespace {

using namespace gridex;

// A maxLength of 0 or less keeps Qt's default limit. A required box gets the pale-yellow style
// that marks fields needing a value.
QLineEdit* Box(QWidget* parent, const char* name, int maxLength, bool required = false) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) box->setMaxLength(maxLength);
    if (required) box->setStyleSheet(QString::fromLatin1(DesignControls::PaleYellow));
    return box;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// list is the column shown in the drop-down, bound is the column whose value the combo carries,
// and field is the record field it writes.
navigator::DBCombo* Combo(QWidget* parent, const char* name, navigator::Data* source, const char* list,
                          const char* bound, const char* field) {
    auto* combo = new navigator::DBCombo(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->SetRowSource(source);
    combo->SetListField(QString::fromLatin1(list));
    combo->SetBoundColumn(QString::fromLatin1(bound));
    combo->SetDataField(QString::fromLatin1(field));
    return combo;
}

// A borderless panel with a date's label and its picker.
QWidget* DatePanel(QWidget* parent, const char* name, const QString& label, QDateEdit*& picker,
                   const char* pickerName) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(label, panel));
    picker = new forms::DateBox(QStringLiteral("yyyy-MM-dd"), panel);
    picker->setObjectName(QString::fromLatin1(pickerName));
    row->addWidget(picker);
    return panel;
}

} // namespace

// The controls are built first, so every pointer member exists before the signals below are
// connected. Form_Load runs last, when everything it touches is in place.
dlgItem::dlgItem(QWidget* parent)
    : RecordDialog(QStringLiteral("dlgItem"), QStringLiteral("XDialogWorkspaceItem"), true, parent) {
    setWindowTitle(QStringLiteral("Poprawianie danych przyjęcia"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    BuildControls();

    connect(xfrmDane, &navigator::XForm::FormLoad, this, &dlgItem::xfrmDane_FormLoad);
    connect(xfrmDane, &navigator::XForm::AfterModeChanged, this, &dlgItem::xfrmDane_AfterModeChanged);
    connect(xfrmDane, &navigator::XForm::LockControl, this, &dlgItem::xfrmDane_LockControl);
    // The connection is direct, so the handler runs inside the emit and the record form reads back
    // the Cancel flag it sets before going on.
    connect(xfrmDane, &navigator::XForm::BeforeUpdate, this, &dlgItem::xfrmDane_BeforeUpdate,
            Qt::DirectConnection);
    connect(xfrmDane, &navigator::XForm::BeforeWrite, this, &dlgItem::xfrmDane_BeforeWrite,
            Qt::DirectConnection);
    // A successful write ends the saving transaction with true. An error raised while ending it is
    // reported under this handler's name.
    connect(xfrmDane, &navigator::XForm::AfterUpdate, this,
            [this] { OnErrorReport("dlgItem.xfrmDane_AfterUpdate", [&] { saving_.End(true); }); });
    // A contract that could not be written leaves nothing behind, and no lock while the error shows.
    connect(xfrmDane, &navigator::XForm::Error, this,
            [this](int, int&) { OnErrorResumeNext([&] { saving_.End(false); }); }, Qt::DirectConnection);
    // Direct for the same reason as BeforeUpdate: the handler's Cancel and Ask flags are read
    // right after the emit.
    connect(xfrmDane, &navigator::XForm::BeforeDel, this, &dlgItem::xfrmDane_BeforeDel, Qt::DirectConnection);
    // A cancelled edit shows the stored client and dates again.
    connect(xfrmDane, &navigator::XForm::AfterEditCancel, this, &dlgItem::datItem_Reposition);
    // Moving datItem to another record refreshes the controls bound outside the record form. It is
    // the same handler that runs after a cancelled edit.
    connect(datItem, &navigator::Data::Reposition, this, &dlgItem::datItem_Reposition);
    connect(cmdKlient, &QPushButton::clicked, this, &dlgItem::cmdKlient_Click);
    connect(cmdModel, &QPushButton::clicked, this, &dlgItem::cmdModel_Click);
    connect(cmdPliki, &QPushButton::clicked, this, &dlgItem::cmdPliki_Click);
    connect(cmdWydruk, &QPushButton::clicked, this, &dlgItem::cmdWydruk_Click);
    connect(cmdWydrukEt, &QPushButton::clicked, this, &dlgItem::cmdWydrukEt_Click);
    connect(cmdClose, &QPushButton::clicked, this, &dlgItem::cmdClose_Click);
    // Ctrl+F7 in Form_KeyUp calls this same slot, and only while the action is enabled.
    connect(cmdPozycje, &QAction::triggered, this, &dlgItem::cmdPozycje_Click);
    // Every action triggered on tlbJanus reaches this handler, cmdPozycje included, which
    // therefore also runs cmdPozycje_Click.
    connect(tlbJanus, &QToolBar::actionTriggered, this, &dlgItem::tlbJanus_ButtonClick);

    SetKeyPreview();
    Form_Load();
}

dlgItem::~dlgItem() = default;

// The data controls come first because the combo boxes below use datModele and datPracownicy as
// row sources. The record form's data and field list come last, after every control they name
// exists.
void dlgItem::BuildControls() {
    using DesignControls::XFieldOf;
    datItem = DesignControls::DataControl(this, "datItem", QStringLiteral("V_MERWASTY"));
    // No record source yet; Form_Load gives it the model query.
    datModele = DesignControls::DataControl(this, "datModele", QString());
    datPracownicy = DesignControls::DataControl(this, "datPracownicy", QStringLiteral("SLOW_PRACOWNICY"));

    cmdWydruk = Button(this, "cmdWydruk", QStringLiteral("Wydruk umowy (F9)"));
    cmdWydrukEt = Button(this, "cmdWydrukEt", QStringLiteral("Wydruk etykiety (F12)"));
    cmdClose = Button(this, "cmdClose", QStringLiteral("Zamknij (F4)"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(Toolbar1);
    bar->addStretch();
    bar->addWidget(ToolbarButtons({cmdWydruk, cmdWydrukEt, cmdClose}));
    layout->addLayout(bar);

    xfrmDane = new navigator::XForm(this);
    xfrmDane->setObjectName(QStringLiteral("xfrmDane"));
    layout->addWidget(xfrmDane);
    auto* grid = new QGridLayout(xfrmDane);
    const auto label = [&](int row, int column, const QString& text) {
        grid->addWidget(new QLabel(text, xfrmDane), row, column);
    };
    label(0, 0, QStringLiteral("Numer"));
    txtNumer = Box(xfrmDane, "txtNumer", 50, true);
    grid->addWidget(txtNumer, 0, 1);
    panDataW = DatePanel(xfrmDane, "panDataW", QStringLiteral("Data wystawienia"), dpDataW, "dpDataW");
    grid->addWidget(panDataW, 0, 2, 1, 2);
    label(1, 0, QStringLiteral("Klient"));
    txtKlient = Box(xfrmDane, "txtKlient", 0);
    // The client box is read-only and grey, and it is not in the field list. A client is chosen
    // only through cmdKlient, or F2 on this box.
    txtKlient->setReadOnly(true);
    txtKlient->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
    grid->addWidget(txtKlient, 1, 1, 1, 2);
    cmdKlient = Button(xfrmDane, "cmdKlient", QStringLiteral("..."));
    cmdKlient->setToolTip(QStringLiteral("Wybierz klienta"));
    grid->addWidget(cmdKlient, 1, 3);
    label(2, 0, QStringLiteral("Model"));
    // The combo shows model names but binds samochod_model_id, so the record stores the id.
    dbModel = Combo(xfrmDane, "dbModel", datModele, "nazwa", "samochod_model_id", "samochod_model_id");
    // The required colour is set by hand, because Combo has no required flag.
    dbModel->setStyleSheet(QString::fromLatin1(DesignControls::PaleYellow));
    grid->addWidget(dbModel, 2, 1, 1, 2);
    cmdModel = Button(xfrmDane, "cmdModel", QStringLiteral("..."));
    cmdModel->setToolTip(QStringLiteral("Wybierz model"));
    grid->addWidget(cmdModel, 2, 3);
    label(3, 0, QStringLiteral("Rejestracja"));
    txtSamRejestracja = Box(xfrmDane, "txtSamRejestracja", 10);
    grid->addWidget(txtSamRejestracja, 3, 1);
    label(3, 2, QStringLiteral("Cena"));
    txtCena = Box(xfrmDane, "txtCena", 10, true);
    grid->addWidget(txtCena, 3, 3);

    auto* frame = DesignControls::Frame(xfrmDane, "fraPrzyjecie", QStringLiteral("Przyjęcie"), QRect());
    auto* intake = new QGridLayout(frame);
    panDataP = DatePanel(frame, "panDataP", QStringLiteral("Data"), dpDataP, "dpDataP");
    intake->addWidget(panDataP, 0, 0, 1, 2);
    intake->addWidget(new QLabel(QStringLiteral("Miejsce przechowywania"), frame), 1, 0);
    txtMiejsceP = Box(frame, "txtMiejsceP", 50);
    intake->addWidget(txtMiejsceP, 1, 1);
    intake->addWidget(new QLabel(QStringLiteral("Uwagi"), frame), 2, 0);
    txtPUwagi = DesignControls::Memo(frame, "txtPUwagi", QRect());
    intake->addWidget(txtPUwagi, 2, 1);
    intake->addWidget(new QLabel(QStringLiteral("Oddający przyjmujący"), frame), 3, 0);
    txtPKlient = Box(frame, "txtPKlient", 100, true);
    intake->addWidget(txtPKlient, 3, 1);
    intake->addWidget(new QLabel(QStringLiteral("Pracownik przyjmujący"), frame), 4, 0);
    // The combo both lists and binds the employee's dane column, so przyjecie_pracownik stores the
    // name itself, not an id.
    dbPPracownik = Combo(frame, "dbPPracownik", datPracownicy, "dane", "dane", "przyjecie_pracownik");
    intake->addWidget(dbPPracownik, 4, 1);
    grid->addWidget(frame, 4, 0, 1, 4);
    cmdPliki = Button(xfrmDane, "cmdPliki", QStringLiteral("Pliki"));
    grid->addWidget(cmdPliki, 5, 3);

    tlbJanus = new QToolBar(this);
    tlbJanus->setObjectName(QStringLiteral("tlbJanus"));
    // The shortcut in the caption is handled in Form_KeyUp, not by a QAction shortcut.
    cmdPozycje = tlbJanus->addAction(QStringLiteral("Dodaj pozycje (Ctrl + F7)"));
    cmdPozycje->setObjectName(QStringLiteral("cmdPozycje"));
    layout->addWidget(tlbJanus);
    jgPozycje = new GridEX(this);
    jgPozycje->setObjectName(QStringLiteral("jgPozycje"));
    // The positions grid as designed; a saved default view replaces it.
    AddDesignColumns(*jgPozycje, PositionColumns());
    // Only these five columns can be typed into. The three id columns and opis keep the grid's own
    // edit type.
    for (const char* key : {"ilosc", "numer", "stan_bieznika", "uwagi", "rok_produkcji"})
        jgPozycje->Columns().Item(QString::fromLatin1(key)).SetEditType(jgexEditTextBox);
    // Rows sort by opis, with numer breaking ties.
    jgPozycje->SortKeys().Add(QStringLiteral("opis"), jgexSortAscending);
    jgPozycje->SortKeys().Add(QStringLiteral("numer"), jgexSortAscending);
    jgPozycje->SetAutomaticSort(true);
    jgPozycje->SetAllowAddNew(true);
    jgPozycje->SetAllowEdit(true);
    jgPozycje->SetAllowDelete(true);
    jgPozycje->SetRowHeaders(true);
    jgPozycje->SetAllowRowSizing(true);
    jgPozycje->SetGroupByBoxVisible(false);
    layout->addWidget(jgPozycje);

    // Only seven fields go through the record form. The two date pickers and txtMiejsceP are shown
    // and written by ShowBoundControls and WriteBoundControls. A true at the end of a field marks
    // it as required: number, price, model and the person handing over.
    xfrmDane->SetData(datItem);
    xfrmDane->SetCaption(QStringLiteral("Poprawianie danych przyjęcia: "));
    xfrmDane->SetCaptionFields({QStringLiteral("numer"), QStringLiteral("NIP"), QStringLiteral("klient")});
    xfrmDane->SetDataField(QStringLiteral("merwast_id"));
    xfrmDane->SetXFields({
        XFieldOf("txtNumer", "numer", QStringLiteral("numer"), dao::dbText, true),
        XFieldOf("txtCena", "cena", QStringLiteral("cena"), dao::dbDouble, true),
        XFieldOf("dbModel", "samochod_model_id", QStringLiteral("Model"), dao::dbLong, true),
        XFieldOf("txtSamRejestracja", "samochod_rejestracja", QStringLiteral("Rejestracja"), dao::dbText),
        XFieldOf("txtPUwagi", "przyjecie_uwagi", QStringLiteral("Uwagi"), dao::dbMemo),
        XFieldOf("txtPKlient", "przyjecie_klient", QStringLiteral("Oddający"), dao::dbText, true),
        XFieldOf("dbPPracownik", "przyjecie_pracownik", QStringLiteral("Pracownik przyjmujacy"), dao::dbText),
    });
}

// The model query is set before the record form loads, so the combo has rows to show.
void dlgItem::Form_Load() {
    OnErrorReport("dlgItem.Form_Load", [&] {
        datModele->SetRecordSource(QStringLiteral("SELECT * FROM SAMOCHODY_MODELE ORDER BY Nazwa"));
        // The positions object is created before the record form is loaded, because
        // xfrmDane_FormLoad uses it without a null check.
        JanusPozycje_ = std::make_unique<CJanus>();
        LoadRecordForm(*xfrmDane);
        // Deleting a contract is allowed only with the deletion right.
        xfrmDane->SetAllowDelete(modUprawnienia::HasRight(modUprawnienia::RightUsuwanie));
    });
}

void dlgItem::xfrmDane_FormLoad() {
    OnErrorReport("dlgItem.xfrmDane_FormLoad", [&] {
        // Ties the positions grid and its toolbar to xfrmDane, with merwast_id as the column
        // linking each row to the contract.
        JanusPozycje_->Init(jgPozycje, xfrmDane, QStringLiteral("merwast_id"), false, false, tlbJanus,
                            nullptr, -1, false, QString(), false, QString());
        JanusPozycje_->SetRecordSource(QStringLiteral("SELECT * FROM V_POZYCJE"));
        // "Dodaj pozycje (Ctrl + F7)" stands for the list's own new-row button.
        if (QAction* add = JanusPozycje_->ToolbarButton(QStringLiteral("new"))) add->setVisible(false);
        // These are connected only after Init. Each handler gets a bool& that CJanus reads back,
        // hence the direct connections.
        connect(JanusPozycje_.get(), &CJanus::BeforeNew, this, &dlgItem::JanusPozycje_BeforeNew,
                Qt::DirectConnection);
        connect(JanusPozycje_.get(), &CJanus::BeforeDelete, this, &dlgItem::JanusPozycje_BeforeDelete,
                Qt::DirectConnection);
        connect(JanusPozycje_.get(), &CJanus::BeforeUnloadDialog, this,
                &dlgItem::JanusPozycje_BeforeUnloadDialog, Qt::DirectConnection);
        connect(JanusPozycje_.get(), &CJanus::BeforeUpdate, this, &dlgItem::JanusPozycje_BeforeUpdate,
                Qt::DirectConnection);
        // Loads the positions of whichever contract is current at this moment.
        JanusPozycje_->MasterRefresh();
    });
}

// Behaves as the base ShowDialog, but its errors are reported under dlgItem.ShowDialog instead of
// passing to the caller.
void dlgItem::ShowDialog(int& Mode, const QString& masterIdName, int masterID, const QString& IdName, int Id,
                         const QString& Caption, bool ReadOnly) {
    OnErrorReport("dlgItem.ShowDialog", [&] {
        RecordDialog::ShowDialog(Mode, masterIdName, masterID, IdName, Id, Caption, ReadOnly);
    });
}

// F1 acts at once. F12 is only noted here; the label print waits for the key's release in
// Form_KeyUp.
void dlgItem::Form_KeyDown(QWidget* /*control*/, const QKeyEvent& key) {
    if (key.key() == Qt::Key_F1) MainModule::ShowHelp();
    // The mode is read when F12 goes down, because an F12 pressed in edit mode confirms the edit.
    // By the release the form may already be back in browse mode, and that press must not print a
    // label.
    if (key.key() == Qt::Key_F12) f12PressedInBrowse_ = XNavi->Mode() == navigator::xfBrowse;
}

void dlgItem::Form_KeyUp(QWidget* control, const QKeyEvent& key) {
    const forms::VbKey vb = forms::KeyPresses::KeyUp(key, this);
    // The flag is read and cleared before anything else, so no later release reuses a stale press,
    // even when the code below returns early or throws.
    const bool f12InBrowse = std::exchange(f12PressedInBrowse_, false);
    OnErrorReport("dlgItem.Form_KeyUp", [&] {
        // Bit 2 of the VB shift mask is Ctrl. Ctrl+F7 is taken whatever other modifiers are held,
        // and its release does nothing more.
        if (vb.KeyCode == forms::vbKeyF7 && (vb.Shift & 2) != 0) {
            if (cmdPozycje->isEnabled()) cmdPozycje_Click();
            return;
        }
        // Every other key acts only with no modifier held; Shift+F9, for example, does nothing.
        if (vb.Shift != 0) return;
        // Each key acts only while its button is enabled, so the keys follow the same locking as
        // the mouse.
        if (vb.KeyCode == forms::vbKeyF9 && cmdWydruk->isEnabled())
            cmdWydruk_Click();
        else if (vb.KeyCode == forms::vbKeyF12 && f12InBrowse)
            cmdWydrukEt_Click();
        else if (vb.KeyCode == forms::vbKeyF4 && cmdClose->isEnabled())
            cmdClose_Click();
        else if (vb.KeyCode == forms::vbKeyF2 && control == txtKlient && cmdKlient->isEnabled())
            cmdKlient_Click();
        else if (vb.KeyCode == forms::vbKeyF2 && (control == dbModel || dbModel->isAncestorOf(control)) &&
                 cmdModel->isEnabled())
            cmdModel_Click();
    });
}
