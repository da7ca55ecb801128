/*
 * Edits one V_POZYCJE row in the record form xfrmDane, which RecordDialog drives over the data
 * control datSubItem. Only numer and uwagi are bound as XFields. xfrmDane_BeforeUpdate validates
 * the boxes, may cancel the save, and writes ilosc, stan_bieznika, rok_produkcji and the picked
 * typ_przedmiotu_id into the recordset itself. The item text and year come from PickList through
 * cmdPrzedmioty_Click, reached by the "..." button or by F2 in txtPrzedmiot. "Dodaj" saves by
 * sending "ok" to XNavi.
 */
#include "deposits/dlgSubItem.h"

#include "deposits/PickList.h"
#include "frame/DesignControls.h"
#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/basCommonSql.h"
#include "frame/modUprawnienia.h"
#include "grid/RegionalValue.h"
#include "platform/dao/DaoTypes.h"
#include "platform/forms/KeyPresses.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Every box takes at most 20 characters. The PaleYellow style only marks a required box; the
// checks in xfrmDane_BeforeUpdate enforce it.
QLineEdit* Box(QWidget* parent, const char* name, bool required = false) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(20);
    if (required)
        box->setStyleSheet(QString::fromLatin1(DesignControls::PaleYellow));
    return box;
}

} // namespace

dlgSubItem::dlgSubItem(QWidget* parent)
    : RecordDialog(QStringLiteral("dlgSubItem"), QStringLiteral("XDialogWorkspaceSubItem"), false, parent) {
    setWindowTitle(QStringLiteral("Przechowywany przedmiot"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    BuildControls();
    connect(xfrmDane, &navigator::XForm::AfterNew, this, &dlgSubItem::xfrmDane_AfterNew);
    // A direct connection is needed because the handler sets Cancel through a reference the
    // emitter reads right after the call.
    connect(xfrmDane, &navigator::XForm::BeforeUpdate, this, &dlgSubItem::xfrmDane_BeforeUpdate, Qt::DirectConnection);
    connect(cmdPrzedmioty, &QPushButton::clicked, this, &dlgSubItem::cmdPrzedmioty_Click);
    connect(cmdPozycjeAdd, &QPushButton::clicked, this, &dlgSubItem::cmdPozycjeAdd_Click);
    SetKeyPreview();
    // Runs after the connections, so the record form is loaded with its handlers already attached.
    Form_Load();
}

dlgSubItem::~dlgSubItem() = default;

void dlgSubItem::BuildControls() {
    using DesignControls::XFieldOf;
    datSubItem = DesignControls::DataControl(this, "datSubItem", QStringLiteral("V_POZYCJE"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Toolbar1);
    xfrmDane = new navigator::XForm(this);
    xfrmDane->setObjectName(QStringLiteral("xfrmDane"));
    layout->addWidget(xfrmDane);
    auto* grid = new QGridLayout(xfrmDane);

    auto* frame = DesignControls::Frame(xfrmDane, "fraPrzedmiot", QStringLiteral("Przedmiot"), QRect());
    auto* row = new QHBoxLayout(frame);
    txtPrzedmiot = new QLineEdit(frame);
    txtPrzedmiot->setObjectName(QStringLiteral("txtPrzedmiot"));
    // Read-only: its text is set only by cmdPrzedmioty_Click.
    txtPrzedmiot->setReadOnly(true);
    txtPrzedmiot->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
    row->addWidget(txtPrzedmiot);
    cmdPrzedmioty = new QPushButton(QStringLiteral("..."), frame);
    cmdPrzedmioty->setObjectName(QStringLiteral("cmdPrzedmioty"));
    cmdPrzedmioty->setToolTip(QStringLiteral("Wybierz przedmiot pozycji"));
    row->addWidget(cmdPrzedmioty);
    grid->addWidget(frame, 0, 0, 1, 4);

    const auto label = [&](int r, int c, const QString& text) { grid->addWidget(new QLabel(text, xfrmDane), r, c); };
    label(1, 0, QStringLiteral("Ilość"));
    txtIlosc = Box(xfrmDane, "txtIlosc", true);
    grid->addWidget(txtIlosc, 1, 1);
    label(1, 2, QStringLiteral("Numer"));
    txtNumerPozycji = Box(xfrmDane, "txtNumerPozycji");
    grid->addWidget(txtNumerPozycji, 1, 3);
    label(2, 0, QStringLiteral("Stan bieżnika"));
    txtStan = Box(xfrmDane, "txtStan", true);
    grid->addWidget(txtStan, 2, 1);
    label(2, 2, QStringLiteral("Rok prod."));
    txtRok = Box(xfrmDane, "txtRok");
    grid->addWidget(txtRok, 2, 3);
    label(3, 0, QStringLiteral("Uwagi"));
    txtUwagi = DesignControls::Memo(xfrmDane, "txtUwagi", QRect());
    grid->addWidget(txtUwagi, 3, 1, 1, 3);

    cmdPozycjeAdd = new QPushButton(QStringLiteral("Dodaj"), this);
    cmdPozycjeAdd->setObjectName(QStringLiteral("cmdPozycjeAdd"));
    cmdPozycjeAdd->setToolTip(QStringLiteral("Dodaje pozycje"));
    layout->addWidget(cmdPozycjeAdd, 0, Qt::AlignRight);

    xfrmDane->SetData(datSubItem);
    xfrmDane->SetCaption(QStringLiteral("Przechowywany przedmiot"));
    // pozycja_id identifies the record the form edits.
    xfrmDane->SetDataField(QStringLiteral("pozycja_id"));
    // The quantity and the tread depth are read by the save checks, which give a text that is no
    // number its own message; the dialog writes them itself.
    xfrmDane->SetXFields({
        XFieldOf("txtNumerPozycji", "numer", QStringLiteral("Numer"), dao::dbText),
        XFieldOf("txtUwagi", "uwagi", QStringLiteral("uwagi"), dao::dbMemo),
    });
}

void dlgSubItem::Form_Load() {
    OnErrorReport("dlgSubItem.Form_Load", [&] {
        LoadRecordForm(*xfrmDane);
        // Deleting is allowed only with RightUsuwanie.
        xfrmDane->SetAllowDelete(modUprawnienia::HasRight(modUprawnienia::RightUsuwanie));
    });
}

void dlgSubItem::ShowDialog(int& Mode, const QString& masterIdName, int masterID, const QString& IdName, int Id,
                            const QString& Caption, bool ReadOnly) {
    OnErrorReport("dlgSubItem.ShowDialog",
                  [&] { RecordDialog::ShowDialog(Mode, masterIdName, masterID, IdName, Id, Caption, ReadOnly); });
}

void dlgSubItem::xfrmDane_AfterNew() {
    OnErrorReport("dlgSubItem.xfrmDane_AfterNew", [&] {
        txtPrzedmiot->setFocus();
        // A new item starts with quantity 1. Focus goes to the item box, where F2 opens the pick.
        txtIlosc->setText(QStringLiteral("1"));
    });
}

void dlgSubItem::cmdPrzedmioty_Click() {
    OnErrorReport("dlgSubItem.cmdPrzedmioty_Click", [&] {
        const std::optional<PickedRow> type = PickList::Pick(this, QStringLiteral("Wybierz przedmiot"),
                                                             QStringLiteral("SELECT * FROM TYPY_PRZEDMIOTOW"), true);
        // A cancelled pick leaves the text, the year and pickedTypId_ as they were.
        if (!type)
            return;
        QStringList parts;
        // Six columns are joined with " - " in this order. An empty column still leaves its
        // separators, so a missing model gives "... - producent -  - samochod_model ...".
        for (const char* column : {"typ", "rozmiar", "producent", "model", "samochod_model", "rok_produkcji"})
            parts << type->Text(column);
        txtPrzedmiot->setText(parts.join(QStringLiteral(" - ")));
        pickedTypId_ = type->Value("typ_przedmiotu_id").toInt();
        // The type's year prefills txtRok, and the user may still change it before saving.
        txtRok->setText(type->Text("rok_produkcji"));
        txtIlosc->setFocus();
    });
}

void dlgSubItem::cmdPozycjeAdd_Click() {
    OnErrorReport("dlgSubItem.cmdPozycjeAdd_Click", [&] { XNavi->Command(QStringLiteral("ok")); });
}

void dlgSubItem::xfrmDane_BeforeUpdate(bool& Cancel) {
    const bool done = OnErrorReport("dlgSubItem.xfrmDane_BeforeUpdate", [&] {
        // Each refusal shows its message and cancels, but the later checks still run, so one
        // attempt can show several messages.
        const auto refuse = [&](const QString& message) {
            forms::MsgBox(message, forms::vbOKOnly);
            Cancel = true;
        };
        if (txtPrzedmiot->text().isEmpty())
            refuse(QStringLiteral("Wybierz przedmiot pozycji"));
        const QString number = txtNumerPozycji->text();
        if (!number.isEmpty() && !RegionalValue::IsNumeric(number))
            refuse(QStringLiteral("Numer przedmiotu musi się składać wyłącznie z cyfr"));
        // An empty quantity, or one that parses to 0, is refused.
        if (txtIlosc->text().isEmpty() || basCommon::ParseNumber(txtIlosc->text()) == 0)
            refuse(QStringLiteral("Musisz podać ilość!"));
        const QString depth = txtStan->text();
        // The tread depth is rewritten before the Cancel check, so even a refused save leaves the
        // box normalized: empty becomes "0", and any other text becomes the regional text of its
        // parsed number.
        txtStan->setText(depth.isEmpty() ? QStringLiteral("0")
                                         : RegionalValue::Text(basCommon::ParseNumber(depth)));
        if (Cancel)
            return;
        dao::Recordset* rs = xfrmDane->Recordset();
        rs->Fields(QStringLiteral("ilosc")).SetValue(basCommon::ParseNumber(txtIlosc->text()));
        rs->Fields(QStringLiteral("stan_bieznika")).SetValue(basCommon::ParseNumber(txtStan->text()));
        // Only a positive id is written, so without a pick the record keeps its stored
        // typ_przedmiotu_id.
        if (pickedTypId_ > 0)
            rs->Fields(QStringLiteral("typ_przedmiotu_id")).SetValue(pickedTypId_);
        const QString year = txtRok->text();
        // An empty year is stored as null rather than as an empty text.
        rs->Fields(QStringLiteral("rok_produkcji")).SetValue(year.isEmpty() ? QVariant() : QVariant(year));
    });
    // An error caught while checking or writing also cancels the save.
    if (!done)
        Cancel = true;
}

void dlgSubItem::Form_KeyDown(QWidget* /*control*/, const QKeyEvent& key) {
    if (key.key() == Qt::Key_F1)
        MainModule::ShowHelp();
}

void dlgSubItem::Form_KeyUp(QWidget* control, const QKeyEvent& key) {
    const forms::VbKey vb = forms::KeyPresses::KeyUp(key, this);
    // F2 opens the pick only without Shift and only while txtPrzedmiot has focus.
    if (vb.KeyCode == forms::vbKeyF2 && vb.Shift == 0 && control == txtPrzedmiot)
        cmdPrzedmioty_Click();
}
