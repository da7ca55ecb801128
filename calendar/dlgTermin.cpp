/*
 * Edits one V_TERMINY appointment through an XForm bound to the hidden datTerminy source, whose
 * station and served combos list the STANOWISKA and TYP_TAKNIE rows. The constructor builds the
 * widgets, maps them to fields with SetXFields and connects the form's events; it then calls
 * Form_Load, which applies the user's rights and links the date field. AfterNew presets a new
 * record from the pre_* members. Reposition copies joined display texts and the hour into unbound
 * controls, and BeforeUpdate validates them and writes the length and hour back into the
 * recordset. Picking a client or merwast goes through Pick, is refused once the appointment is
 * served, and fills the hidden id boxes that the form saves.
 */
#include "calendar/dlgTermin.h"

#include "dialogs/CDateField.h"
#include "dialogs/dlgSlownik.h"
#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/basCommonSql.h"
#include "frame/modUprawnienia.h"
#include "grid/CJanus.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/KeyPresses.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/ControlValue.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XFormMode.h"
#include "platform/navigator/XNavigator.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// A single function shared by every dlgTermin; it stays empty, and Pick opens the dictionary
// dialog, until SetPickList assigns it.
dlgTermin::PickList& PickOverride() {
    static dlgTermin::PickList pick;
    return pick;
}

// A box that only shows a value chosen through a pick list: locked and grey.
QLineEdit* PickBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
    return box;
}

QLineEdit* Box(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QPushButton* PickButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QStringLiteral("Wybierz przedmiot pozycji"));
    return button;
}

void Label(QGridLayout* grid, int row, int column, const QString& text, QWidget* parent) {
    grid->addWidget(new QLabel(text, parent), row, column);
}

} // namespace

dlgTermin::dlgTermin(QWidget* parent)
    : RecordDialog(QStringLiteral("dlgTermin"), QStringLiteral("XDialogWorkspaceTerminy"), false, parent) {
    setWindowTitle(QStringLiteral("Poprawianie danych przyjęcia"));
    // A fixed-size dialog with only a title and a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // Beside the navigator's toolbar, whose buttons the wrapper trims to the mode.
    cmdObsluzony = new QPushButton(QStringLiteral("Oznacz jako obsłużony i zamknij (F6)"), this);
    cmdObsluzony->setObjectName(QStringLiteral("cmdObsluzony"));
    cmdClose = new QPushButton(QStringLiteral("Zamknij (F4)"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(Toolbar1);
    // The two own buttons sit in the same bar as the navigator's toolbar.
    bar->addWidget(ToolbarButtons({cmdObsluzony, cmdClose}));
    layout->addLayout(bar);
    datTerminy = new navigator::Data(this);
    datTerminy->setObjectName(QStringLiteral("datTerminy"));
    datTerminy->SetRecordSource(QStringLiteral("V_TERMINY"));
    datTerminy->hide();
    datStanowiska = new navigator::Data(this);
    datStanowiska->setObjectName(QStringLiteral("datStanowiska"));
    datStanowiska->SetRecordSource(QStringLiteral("STANOWISKA"));
    datStanowiska->hide();
    datTakNie = new navigator::Data(this);
    datTakNie->setObjectName(QStringLiteral("datTakNie"));
    datTakNie->SetRecordSource(QStringLiteral("TYP_TAKNIE"));
    datTakNie->hide();

    xfrmDane = new navigator::XForm(this);
    xfrmDane->setObjectName(QStringLiteral("xfrmDane"));
    layout->addWidget(xfrmDane);
    auto* grid = new QGridLayout(xfrmDane);
    Label(grid, 0, 0, QStringLiteral("Data:"), xfrmDane);
    txtData = Box(xfrmDane, "txtData");
    grid->addWidget(txtData, 0, 1);
    dpData = new forms::DatePicker(xfrmDane);
    dpData->setObjectName(QStringLiteral("dpData"));
    grid->addWidget(dpData, 0, 2);
    Label(grid, 0, 3, QStringLiteral("godz.:"), xfrmDane);
    dtpTCzas = new QTimeEdit(xfrmDane);
    dtpTCzas->setObjectName(QStringLiteral("dtpTCzas"));
    dtpTCzas->setDisplayFormat(QStringLiteral("HH:mm"));
    // A QTimeEdit always holds some time, so the "null" property marks an hour not yet given; any
    // change of time clears it, and BeforeUpdate refuses to save while it is set.
    dtpTCzas->setProperty("null", true);
    connect(dtpTCzas, &QTimeEdit::timeChanged, dtpTCzas, [this] { dtpTCzas->setProperty("null", false); });
    grid->addWidget(dtpTCzas, 0, 4);
    Label(grid, 1, 0, QStringLiteral("Długość (min):"), xfrmDane);
    txtDlugosc = Box(xfrmDane, "txtDlugosc");
    grid->addWidget(txtDlugosc, 1, 1);
    Label(grid, 1, 3, QStringLiteral("Stanowisko:"), xfrmDane);
    dbcTStanowisko = new navigator::DBCombo(xfrmDane);
    dbcTStanowisko->setObjectName(QStringLiteral("dbcTStanowisko"));
    dbcTStanowisko->SetRowSource(datStanowiska);
    dbcTStanowisko->SetListField(QStringLiteral("stanowisko_nazwa"));
    dbcTStanowisko->SetBoundColumn(QStringLiteral("stanowisko_id"));
    dbcTStanowisko->SetDataField(QStringLiteral("stanowisko_id"));
    grid->addWidget(dbcTStanowisko, 1, 4);
    Label(grid, 2, 0, QStringLiteral("Uwagi"), xfrmDane);
    txtUwagi = Box(xfrmDane, "txtUwagi");
    // Longer remarks are cut off at the box's limit of 250 characters.
    txtUwagi->setMaxLength(250);
    grid->addWidget(txtUwagi, 2, 1, 1, 4);
    Label(grid, 3, 0, QStringLiteral("Obsłużony"), xfrmDane);
    dbcObsluzony = new navigator::DBCombo(xfrmDane);
    dbcObsluzony->setObjectName(QStringLiteral("dbcObsluzony"));
    dbcObsluzony->SetRowSource(datTakNie);
    dbcObsluzony->SetListField(QStringLiteral("nazwa"));
    // Shows the TYP_TAKNIE name but stores its wartosc in obsluzony; Served later reads that
    // number back.
    dbcObsluzony->SetBoundColumn(QStringLiteral("wartosc"));
    dbcObsluzony->SetDataField(QStringLiteral("obsluzony"));
    grid->addWidget(dbcObsluzony, 3, 1);

    auto* frame = new QGroupBox(QStringLiteral("Kontynuacja dla istniejących danych"), xfrmDane);
    auto* picks = new QGridLayout(frame);
    Label(picks, 0, 0, QStringLiteral("Klient:"), frame);
    txtKlient = PickBox(frame, "txtKlient");
    picks->addWidget(txtKlient, 0, 1);
    cmdKlienci = PickButton(frame, "cmdKlienci");
    picks->addWidget(cmdKlienci, 0, 2);
    Label(picks, 1, 0, QStringLiteral("Merwast:"), frame);
    txtMerwast = PickBox(frame, "txtMerwast");
    picks->addWidget(txtMerwast, 1, 1);
    cmdMerwast = PickButton(frame, "cmdMerwast");
    picks->addWidget(cmdMerwast, 1, 2);
    grid->addWidget(frame, 4, 0, 1, 5);
    // The hidden id boxes carry the picked ids into the bound fields klient_id and merwast_o_id.
    txtKlientID = Box(xfrmDane, "txtKlientID");
    txtKlientID->hide();
    txtMerwastId = Box(xfrmDane, "txtMerwastId");
    txtMerwastId->hide();

    xfrmDane->SetData(datTerminy);
    xfrmDane->SetCaption(QStringLiteral("Termin:"));
    xfrmDane->SetDataField(QStringLiteral("termin_id"));
    // Each control is matched by its object name to a V_TERMINY field and caption, so a renamed
    // control loses its binding; the hour and length are not listed and reach their fields through
    // BeforeUpdate.
    xfrmDane->SetXFields({
        {QStringLiteral("dbcTStanowisko"), QStringLiteral("stanowisko_id"), QStringLiteral("Stanowisko"), 0, false, 4},
        {QStringLiteral("txtUwagi"), QStringLiteral("uwagi"), QStringLiteral("Uwagi"), 0, false, 10},
        {QStringLiteral("txtMerwastId"), QStringLiteral("merwast_o_id"), QStringLiteral("Merwast"), 0, false, 4},
        {QStringLiteral("txtKlientID"), QStringLiteral("klient_id"), QStringLiteral("Klient"), 0, false, 4},
        {QStringLiteral("txtData"), QStringLiteral("data"), QStringLiteral("Data"), 0, false, 8},
        {QStringLiteral("dbcObsluzony"), QStringLiteral("obsluzony"), QStringLiteral("Obsłużony"), 0, false, 10},
    });

    connect(xfrmDane, &navigator::XForm::AfterNew, this, &dlgTermin::xfrmDane_AfterNew);
    connect(xfrmDane, &navigator::XForm::BeforeUpdate, this, &dlgTermin::xfrmDane_BeforeUpdate);
    connect(xfrmDane, &navigator::XForm::LockControl, this, &dlgTermin::xfrmDane_LockControl);
    connect(xfrmDane, &navigator::XForm::AfterModeChanged, this, &dlgTermin::xfrmDane_AfterModeChanged);
    connect(datTerminy, &navigator::Data::Reposition, this, &dlgTermin::datTerminy_Reposition);
    connect(cmdKlienci, &QPushButton::clicked, this, &dlgTermin::cmdKlienci_Click);
    connect(cmdMerwast, &QPushButton::clicked, this, &dlgTermin::cmdMerwast_Click);
    connect(cmdObsluzony, &QPushButton::clicked, this, &dlgTermin::cmdObsluzony_Click);
    connect(cmdClose, &QPushButton::clicked, this, &dlgTermin::cmdClose_Click);

    // Must exist before Form_Load, which initialises it with the date picker and text box.
    dateField_ = new CDateField(this);
    SetKeyPreview();
    Form_Load();
}

dlgTermin::~dlgTermin() = default;

void dlgTermin::Form_Load() {
    OnErrorReport("dlgTermin.Form_Load", [&] {
        LoadRecordForm(*xfrmDane);
        // Deleting needs RightUsuwanie and editing needs RightObsluga.
        xfrmDane->SetAllowDelete(modUprawnienia::HasRight(modUprawnienia::RightUsuwanie));
        xfrmDane->SetAllowEdit(modUprawnienia::HasRight(modUprawnienia::RightObsluga));
        dateField_->Init(dpData, txtData, xfrmDane);
    });
}

void dlgTermin::ShowDialog(int& Mode, const QString& masterIdName, int masterID, const QString& IdName, int Id,
                           const QString& Caption, bool ReadOnly) {
    // Only wraps the base dialog's ShowDialog so that errors are reported under this dialog's
    // name.
    OnErrorReport("dlgTermin.ShowDialog",
                  [&] { RecordDialog::ShowDialog(Mode, masterIdName, masterID, IdName, Id, Caption, ReadOnly); });
}

// Presets the new record from pre_data, pre_godzina and pre_stanowisko_id, which the caller sets
// before a new record opens, and takes the length from MainModule::FirmaWizytaDlugosc.
void dlgTermin::xfrmDane_AfterNew() {
    txtData->setText(pre_data.date().toString(QStringLiteral("dd.MM.yyyy")));
    dpData->SetValue(pre_data.date());
    dtpTCzas->setTime(pre_godzina.time());
    // Set after setTime, because setTime's timeChanged would otherwise clear the flag; an invalid
    // pre_godzina leaves the hour marked empty, so one must be typed.
    dtpTCzas->setProperty("null", !pre_godzina.isValid());
    dbcTStanowisko->SetBoundText(QString::number(pre_stanowisko_id));
    txtDlugosc->setText(QString::number(MainModule::FirmaWizytaDlugosc));
}

void dlgTermin::datTerminy_Reposition() {
    const int mode = xfrmDane->Mode();
    // In new mode the AfterNew presets stay untouched, and without a current record there is
    // nothing to copy.
    if ((mode != navigator::xfBrowse && mode != navigator::xfEdit) || !xfrmDane->HasCurrentRecord())
        return;
    dao::Recordset* rs = xfrmDane->Recordset();
    auto text = [&](const char* column) {
        const QVariant v = rs->Fields(QString::fromLatin1(column)).Value();
        return v.isNull() ? QString() : v.toString();
    };
    txtKlient->setText(text("klient_nazwa"));
    const QVariant hour = rs->Fields(QStringLiteral("godzina")).Value();
    // A null hour leaves the time edit, and its empty mark, as they were.
    if (!hour.isNull()) {
        dtpTCzas->setTime(hour.toDateTime().time());
        dtpTCzas->setProperty("null", false);
    }
    txtMerwast->setText(text("merwast_nazwa"));
    txtDlugosc->setText(text("dlugosc"));
}

// Checks run in order (date, hour, length present, numeric, in range), and the first failure shows
// its message and cancels; only when all of them pass are the rounded length and the hour written
// into the recordset.
void dlgTermin::xfrmDane_BeforeUpdate(bool& Cancel) {
    const auto refuse = [&](const QString& message) {
        forms::MsgBox(message, forms::vbCritical);
        Cancel = true;
    };
    const bool checked = OnErrorReport("dlgTermin.xfrmDane_BeforeUpdate", [&] {
        const QString length = txtDlugosc->text().trimmed();
        bool number = false;
        // The comma is replaced in a copy, so "7,5" is tested as "7.5" while the length itself
        // stays as typed.
        QString(length).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&number);
        if (txtData->text().trimmed().isEmpty())
            return refuse(QStringLiteral("Proszę wpisać datę ! "));
        if (dtpTCzas->property("null").toBool())
            return refuse(QStringLiteral("Proszę wpisać godzinę ! "));
        if (length.isEmpty())
            return refuse(QStringLiteral("Proszę wpisać długość ! "));
        if (!number)
            return refuse(QStringLiteral("Długość musi być liczbą ! "));
        // nearbyint rounds in the default mode to nearest even: "0,4" gives 0 and is refused,
        // "1440,4" gives 1440 and is accepted, and "2,5" gives 2.
        const double minutes = std::nearbyint(basCommon::ParseNumber(length));
        if (minutes < 1 || minutes > 1440)
            return refuse(QStringLiteral("Długość musi być liczbą z zakresu 1 - 1440! "));
        dao::Recordset* rs = xfrmDane->Recordset();
        rs->Fields(QStringLiteral("dlugosc")).SetValue(static_cast<int>(minutes));
        rs->Fields(QStringLiteral("godzina")).SetValue(dtpTCzas->time().toString(QStringLiteral("HH:mm:ss")));
    });
    // A false result from the error guard also cancels the update.
    if (!checked)
        Cancel = true;
}

// The length box is locked through ControlValue because it is not among the bound fields; the pick
// buttons and the time edit, matched by name, are disabled instead.
void dlgTermin::xfrmDane_LockControl(QWidget* control, bool locked) {
    OnErrorReport("dlgTermin.xfrmDane_LockControl", [&] {
        const QString name = control->objectName();
        if (control == txtDlugosc)
            navigator::ControlValue::SetLocked(txtDlugosc, locked);
        if (name == QLatin1String("cmdKlienci") || name == QLatin1String("cmdMerwast") ||
            name == QLatin1String("dtpTCzas"))
            control->setEnabled(!locked);
    });
}

// "Zamknij (F4)" starts enabled: the browsing an appointment opens in is no change. The new record a
// free slot opens in is one: closing would drop what is typed into it unsaved.
void dlgTermin::xfrmDane_AfterModeChanged(int mode) {
    // While the dialog is hidden, a switch to browse keeps the button's enabled state; otherwise
    // it is enabled only in edit mode with a merwast picked, so for example a visible new record
    // disables it.
    if (isVisible() || mode != navigator::xfBrowse)
        cmdClose->setEnabled(mode == navigator::xfEdit && merwast_id != 0);
}

bool dlgTermin::Served() const {
    // A new record, or no record at all, is never served.
    if (xfrmDane->Mode() == navigator::xfNew || !xfrmDane->HasCurrentRecord())
        return false;
    const QVariant served = xfrmDane->Recordset()->Fields(QStringLiteral("obsluzony")).Value();
    // Any nonzero number in obsluzony counts as served.
    return basCommon::ParseNumber(served.isNull() ? QString() : served.toString()) != 0;
}

// Applies to every dlgTermin until it is replaced.
void dlgTermin::SetPickList(PickList pick) { PickOverride() = std::move(pick); }

// Returns the override's result unchanged; otherwise it runs the dictionary modally with editing
// disabled and filtering on, and a missing grid or bound text "-1" counts as no choice.
std::optional<QVariantMap> dlgTermin::Pick(const QString& DictName, const QString& Query) {
    if (PickOverride())
        return PickOverride()(DictName, Query);
    dlgSlownik picker(this);
    picker.DictName = DictName;
    picker.Query = Query;
    picker.CRUDDisabled = true;
    picker.FilterOn = true;
    forms::Ui().ExecDialog(picker);
    if (!picker.JanusSlowniki || picker.JanusSlowniki->BoundText == QLatin1String("-1"))
        return std::nullopt;
    // The chosen row's columns that the two picks read, by their lower-case names.
    QVariantMap row;
    const auto& columns = picker.JanusSlowniki->Columns;
    for (const char* name : {"klient_id", "nazwa", "merwast_id", "numer", "samochod_rejestracja"}) {
        const QString key = QString::fromLatin1(name);
        // Only the listed columns that the chosen row actually has are copied, so a missing one
        // reads back as an invalid QVariant.
        if (columns.Contains(key))
            row.insert(key, columns.Item(key));
    }
    return row;
}

void dlgTermin::cmdKlienci_Click() {
    OnErrorReport("dlgTermin.cmdKlienci_Click", [&] {
        if (Served()) {
            forms::MsgBox(QStringLiteral("Ten termin został już obsłużony!"), forms::vbCritical);
            return;
        }
        const std::optional<QVariantMap> row = Pick(QStringLiteral("Wybierz klienta"), QStringLiteral("SELECT * FROM KLIENCI"));
        if (!row)
            return;
        txtKlient->setText(row->value(QStringLiteral("nazwa")).toString());
        klient_id = row->value(QStringLiteral("klient_id")).toInt();
        txtKlientID->setText(QString::number(klient_id));
        // The merwast is cleared because it may belong to the previously chosen client; focus
        // moves to the merwast pick next.
        txtMerwastId->clear();
        txtMerwast->clear();
        cmdMerwast->setFocus();
    });
}

void dlgTermin::cmdMerwast_Click() {
    OnErrorReport("dlgTermin.cmdMerwast_Click", [&] {
        if (Served()) {
            forms::MsgBox(QStringLiteral("Ten termin został już obsłużony!"), forms::vbCritical);
            return;
        }
        // Read again from the hidden box, so a client loaded from the record narrows the list too;
        // zero lists every merwast.
        klient_id = static_cast<qint32>(basCommon::ParseNumber(txtKlientID->text()));
        const QString query = klient_id != 0
                                  ? QStringLiteral("SELECT * FROM SLOW_MERWASTY WHERE KLIENT_ID = ") + QString::number(klient_id)
                                  : QStringLiteral("SELECT * FROM SLOW_MERWASTY");
        const std::optional<QVariantMap> row = Pick(QStringLiteral("Wybierz merwast"), query);
        if (!row)
            return;
        // Shown as "numer - rejestracja", while only the id goes into the bound field.
        txtMerwast->setText(row->value(QStringLiteral("numer")).toString() + QStringLiteral(" - ") +
                            row->value(QStringLiteral("samochod_rejestracja")).toString());
        merwast_id = row->value(QStringLiteral("merwast_id")).toInt();
        txtMerwastId->setText(QString::number(merwast_id));
        cmdMerwast->setFocus();
    });
}

// Switches to edit mode when needed, marks the appointment served and saves with "ok", which still
// passes through BeforeUpdate, so an invalid length cancels the whole step.
void dlgTermin::cmdObsluzony_Click() {
    OnErrorReport("dlgTermin.cmdObsluzony_Click", [&] {
        if (xfrmDane->Mode() != navigator::xfEdit)
            XNavi->Command(QStringLiteral("edit"));
        dbcObsluzony->SetText(QStringLiteral("Tak"));
        // Without a row "Tak" the value is written all the same, so it is never closed as unserved.
        if (dbcObsluzony->Text() != QLatin1String("Tak"))
            dbcObsluzony->SetBoundText(QStringLiteral("1"));
        XNavi->Command(QStringLiteral("ok"));
    });
}

void dlgTermin::cmdClose_Click() { close(); }

// F1 opens help, whichever control has focus.
void dlgTermin::Form_KeyDown(QWidget* /*control*/, const QKeyEvent& key) {
    if (key.key() == Qt::Key_F1)
        MainModule::ShowHelp();
}

void dlgTermin::Form_KeyUp(QWidget* /*control*/, const QKeyEvent& keyEvent) {
    const forms::VbKey key = forms::KeyPresses::KeyUp(keyEvent, this);
    // Keys pressed with Shift are ignored.
    if (key.Shift != 0)
        return;
    // F6 and F4 act only while their buttons are enabled, just like clicking them.
    if (key.KeyCode == forms::vbKeyF6 && cmdObsluzony->isEnabled())
        cmdObsluzony->click();
    else if (key.KeyCode == forms::vbKeyF4 && cmdClose->isEnabled())
        cmdClose->click();
}
