// The intake-edit dialog's handlers: the record form, the picks, the positions and the buttons.
#include "deposits/dlgItem.h"

#include "deposits/ContractNumbers.h"
#include "deposits/ContractPrintouts.h"
#include "deposits/PickList.h"
#include "deposits/dlgPliki.h"
#include "deposits/dlgSubItem.h"
#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "frame/basCommonDb.h"
#include "frame/basCommonSql.h"
#include "frame/modUprawnienia.h"
#include "grid/RegionalValue.h"
#include "grid/CJanus.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/Database.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/ControlValue.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XFormMode.h"
#include "platform/navigator/XNavigator.h"
#include "platform/vb/VbError.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace {

// The controls bound to the contract outside the record form's field list.
struct BoundControl {
    // Control is the widget, Column the recordset field, and Type the dao type constant that
    // decides how ControlValue reads and writes the value.
    QWidget* Control;
    const char* Column;
    int Type;
};

// Built on each call from the dialog's current widget pointers: two date pickers and the
// storage-place text.
std::array<BoundControl, 3> BoundControls(const dlgItem& dialog) {
    return {{{dialog.dpDataW, "wystawienie_data", dao::dbDate},
             {dialog.dpDataP, "przyjecie_data", dao::dbDate},
             {dialog.txtMiejsceP, "miejsce_przechowywania", dao::dbText}}};
}

// Two nulls are equal, and a null never equals a value. Dates compare by day only, so 10:00 and
// 14:00 on the same day count as equal. Other types compare as text.
bool SameValue(const QVariant& typed, const QVariant& stored, int type) {
    if (typed.isNull() || stored.isNull())
        return typed.isNull() == stored.isNull();
    return type == dao::dbDate ? typed.toDateTime().date() == stored.toDateTime().date()
                               : typed.toString() == stored.toString();
}

// Shared by BeforeUpdate and BeforeWrite, so both checks show the same message.
const QString DuplicateNumberText = QStringLiteral(
    "Umowa (merwast) o podanym numerze istnieje już w bazie danych. Wpisz unikalny numer umowy (merwastu)!");

// Throws VB error 91 when the main window, its navigator or the database is missing. The caller's
// error handler then reports it instead of dereferencing null.
dao::Database& MainDatabase() {
    XMDIForm* main = MainModule::MDIMain;
    if (!main || !main->XNavi || !main->XNavi->Database())
        throw vb::VbError(91, QStringLiteral("dlgItem"));
    return *main->XNavi->Database();
}

} // namespace

QVariant dlgItem::CurrentId() const {
    // Null without a current record. Callers that use toInt() then get 0.
    if (!xfrmDane->HasCurrentRecord())
        return QVariant();
    return xfrmDane->Recordset()->Fields(QStringLiteral("merwast_id")).Value();
}

QVariant dlgItem::StoredContractId() {
    const QVariant id = CurrentId();
    // Also null when the record has not been stored yet, so positions and files do nothing for a
    // new, unsaved contract.
    if (id.isNull() || !xfrmDane->CurrentRecordStored())
        return QVariant();
    return id;
}

void dlgItem::ShowBoundControls() {
    // Without a current record, each bound control is written a null value.
    const bool current = xfrmDane->HasCurrentRecord();
    for (const BoundControl& bound : BoundControls(*this)) {
        const QVariant value =
            current ? xfrmDane->Recordset()->Fields(QString::fromLatin1(bound.Column)).Value() : QVariant();
        navigator::ControlValue::Write(bound.Control, value, bound.Type);
    }
}

void dlgItem::WriteBoundControls() {
    dao::Recordset* rs = xfrmDane->Recordset();
    for (const BoundControl& bound : BoundControls(*this)) {
        const QVariant typed = navigator::ControlValue::Read(bound.Control, bound.Type);
        dao::Field& field = rs->Fields(QString::fromLatin1(bound.Column));
        // Only changed values are written back, so a stored date keeps its time of day and an
        // unchanged field is not touched.
        if (!SameValue(typed, field.Value(), bound.Type))
            field.SetValue(typed);
    }
}

void dlgItem::datItem_Reposition() {
    const int mode = xfrmDane->Mode();
    if (mode != navigator::xfBrowse && mode != navigator::xfEdit)
        return;
    // Moving to another record drops a client picked earlier, so it cannot be written into a
    // different contract.
    pickedKlientId_ = 0;
    QString text;
    if (xfrmDane->HasCurrentRecord()) {
        const QVariant nipNazwa = xfrmDane->Recordset()->Fields(QStringLiteral("nip_nazwa")).Value();
        // A value of just " / " shows as empty, the same as null.
        if (!nipNazwa.isNull() && nipNazwa.toString() != QLatin1String(" / "))
            text = nipNazwa.toString();
    }
    txtKlient->setText(text);
    ShowBoundControls();
}

void dlgItem::xfrmDane_AfterModeChanged(int mode) {
    // Print, positions and close are enabled only in browse mode.
    const bool browse = mode == navigator::xfBrowse;
    cmdWydruk->setEnabled(browse);
    cmdPozycje->setEnabled(browse);
    cmdClose->setEnabled(browse);
}

void dlgItem::xfrmDane_LockControl(QWidget* control, bool locked) {
    OnErrorReport("dlgItem.xfrmDane_LockControl", [&] {
        // The files button is enabled while locked, the reverse of the pick buttons and date
        // panels, which are enabled only when unlocked. txtKlient is locked in every case.
        if (control == cmdPliki)
            cmdPliki->setEnabled(locked);
        else if (control == cmdKlient || control == cmdModel || control == panDataW || control == panDataP)
            control->setEnabled(!locked);
        else if (control == txtKlient)
            navigator::ControlValue::SetLocked(txtKlient, true);
        else if (control == txtMiejsceP)
            navigator::ControlValue::SetLocked(txtMiejsceP, locked);
    });
}

void dlgItem::xfrmDane_BeforeUpdate(bool& Cancel) {
    const bool done = OnErrorReport("dlgItem.xfrmDane_BeforeUpdate", [&] {
        const QString number = txtNumer->text();
        // Blanks only count as no number: contracts must not share a blank number on one printout.
        if (number.trimmed().isEmpty()) {
            forms::MsgBox(QStringLiteral("Proszę wpisać numer umowy (merwastu)!"), forms::vbExclamation);
            Cancel = true;
            return;
        }
        // The number is escaped by SqlEscapeQuotes and wrapped in single quotes to form an SQL
        // literal.
        const QString literal = QLatin1Char('\'') + basCommon::SqlEscapeQuotes(number) + QLatin1Char('\'');
        // The current contract's id is excluded, so saving a contract under its own number passes.
        // A new record's null id gives 0 here.
        if (basCommon::CheckUniqueField(MainDatabase(), QStringLiteral("MERWASTY"), QStringLiteral("numer"), literal,
                                        QStringLiteral(" merwast_id <> ") + QString::number(CurrentId().toInt()))) {
            forms::MsgBox(DuplicateNumberText, forms::vbExclamation);
            txtNumer->setFocus();
            Cancel = true;
            return;
        }
        // klient_id changes only when a client was picked since the last reposition; otherwise the
        // stored client is kept.
        if (pickedKlientId_ > 0)
            xfrmDane->Recordset()->Fields(QStringLiteral("klient_id")).SetValue(pickedKlientId_);
        WriteBoundControls();
    });
    // An error inside the checks also cancels, so a failed check never lets the save through.
    if (!done)
        Cancel = true;
}

// Checked again under the write lock of the save, on the dialog's own connection that writes it:
// another workstation may have stored the number since the check above.
void dlgItem::xfrmDane_BeforeWrite(bool& Cancel) {
    bool taken = false;
    const bool done = OnErrorReport("dlgItem.xfrmDane_BeforeUpdate", [&] {
        if (!XNavi->Workspace() || !XNavi->Database())
            throw vb::VbError(91, QStringLiteral("dlgItem"));
        // The save is begun before the number check. Every cancelling path below ends it with
        // End(false).
        saving_.Begin(*XNavi->Workspace(), *XNavi->Database());
        // The check uses the same database the save writes to and excludes the current contract's
        // id.
        taken = ContractNumbers::Taken(*XNavi->Database(), txtNumer->text(), CurrentId().toInt());
    });
    if (!done || taken) {
        OnErrorResumeNext([&] { saving_.End(false); });
        Cancel = true;
    }
    // The message comes only after the save has been ended, and only for a number that is taken,
    // not for an error.
    if (taken)
        OnErrorResumeNext([&] {
            forms::MsgBox(DuplicateNumberText, forms::vbExclamation);
            txtNumer->setFocus();
        });
}

void dlgItem::xfrmDane_BeforeDel(bool& Cancel, bool& /*Ask*/) {
    // Cancel is set first, so the form's own delete never runs, whatever the answer or outcome.
    Cancel = true;
    OnErrorReport("dlgItem.xfrmDane_BeforeDel", [&] {
        if (forms::MsgBox(QStringLiteral("Czy jesteś pewien, że chcesz usunąć dane o wybranej umowie (merwaście) ?"),
                          forms::vbYesNo | forms::vbQuestion) != forms::vbYes)
            return;
        // dbFailOnError makes a failed delete raise an error, which is reported; the dialog then
        // stays open.
        MainDatabase().Execute(QStringLiteral("Delete * from MERWASTY where merwast_id = ") +
                                   QString::number(CurrentId().toInt()),
                               dao::dbFailOnError);
        close();
    });
}

void dlgItem::cmdKlient_Click() {
    OnErrorReport("dlgItem.cmdKlient_Click", [&] {
        // Nothing chosen leaves both the shown client and pickedKlientId_ unchanged.
        const std::optional<PickedRow> client = PickList::Pick(this, QStringLiteral("Klienci"),
                                                               QStringLiteral("SELECT * FROM KLIENCI ORDER BY NIP"), false);
        if (!client)
            return;
        // Shown as "nazwa / NIP". The id waits in pickedKlientId_ until BeforeUpdate writes it or
        // a reposition clears it.
        txtKlient->setText(client->Text("nazwa") + QStringLiteral(" / ") + client->Text("NIP"));
        pickedKlientId_ = client->Value("klient_id").toInt();
    });
}

void dlgItem::cmdModel_Click() {
    OnErrorReport("dlgItem.cmdModel_Click", [&] {
        PickList::PickModel(this, *datModele, *dbModel);
    });
}

void dlgItem::cmdPozycje_Click() {
    OnErrorReport("dlgItem.cmdPozycje_Click", [&] {
        const QVariant id = StoredContractId();
        if (id.isNull())
            return;
        auto item = std::make_unique<dlgSubItem>();
        // DialogAutoEdit is on only for this one ShowDialog in ModeNew. The grid is then refreshed
        // so that a new position appears.
        item->cDlg.DialogAutoEdit = true;
        int mode = cXDialog::ModeNew;
        item->ShowDialog(mode, QStringLiteral("merwast_id"), id.toInt(), QStringLiteral("pozycja_id"), 0, QString(),
                         false);
        item->cDlg.DialogAutoEdit = false;
        JanusPozycje_->Refresh(true);
    });
}

void dlgItem::cmdWydruk_Click() {
    OnErrorReport("dlgItem.cmdWydruk_Click", [&] {
        ContractPrintouts::EditDialogContract(*xfrmDane, XNavi->Mode(), jgPozycje->RowCount() > 0, txtNumer->text());
    });
}

void dlgItem::cmdWydrukEt_Click() {
    OnErrorReport("dlgItem.cmdWydrukEt_Click", [&] {
        ContractPrintouts::EditDialogLabels(*xfrmDane, XNavi->Mode(), jgPozycje->RowCount() > 0, txtNumer->text());
    });
}

void dlgItem::cmdPliki_Click() {
    OnErrorReport("dlgItem.cmdPliki_Click", [&] {
        const QVariant id = StoredContractId();
        if (id.isNull())
            return;
        auto files = std::make_unique<dlgPliki>(this);
        files->merwastID = id.toInt();
        files->merwastNr = txtNumer->text();
        // Lets the files dialog check later whether the contract is still stored.
        files->ContractStored = [this] { return !StoredContractId().isNull(); };
        files->ShowModal();
    });
}

void dlgItem::cmdClose_Click() { close(); }

void dlgItem::JanusPozycje_BeforeNew(bool& Cancel) {
    // Adding a row in the grid opens the position dialog instead, and the grid's own insert is
    // always cancelled.
    cmdPozycje_Click();
    Cancel = true;
}

void dlgItem::JanusPozycje_BeforeDelete(bool& Cancel, bool& Response) {
    // Without the delete right, both Cancel and Response are set and a message is shown.
    if (modUprawnienia::HasRight(modUprawnienia::RightUsuwanie))
        return;
    forms::MsgBox(QStringLiteral("Nie masz prawa do usuwania !"), forms::vbCritical);
    Cancel = true;
    Response = true;
}

void dlgItem::JanusPozycje_BeforeUnloadDialog(bool& Cancel) { Cancel = true; }

void dlgItem::JanusPozycje_BeforeUpdate(bool& Cancel) {
    const QVariant number = jgPozycje->Value(QStringLiteral("numer"));
    const QString text = number.isNull() ? QString() : number.toString();
    // An empty number passes; any other must pass IsNumeric. "12a", for example, is rejected with
    // the digits-only message.
    if (text.isEmpty() || RegionalValue::IsNumeric(text))
        return;
    forms::MsgBox(QStringLiteral("Numer przedmiotu musi się składać wyłącznie z cyfr"), forms::vbOKOnly);
    Cancel = true;
}

void dlgItem::tlbJanus_ButtonClick(QAction* /*Button*/) {
    // The client pick button is disabled whenever a toolbar button leaves the grid in an edit
    // mode. It is not enabled again here.
    if (jgPozycje->EditMode() != 0)
        cmdKlient->setEnabled(false);
}
