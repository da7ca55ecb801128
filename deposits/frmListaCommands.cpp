// The deposit list's commands: new contract, new from the selected, editing and the storage place,
// release, deleting, and the print texts.
#include "deposits/frmLista.h"

#include "deposits/ContractPrintouts.h"
#include "deposits/Odbior.h"
#include "deposits/dlgItem.h"
#include "deposits/dlgKreator.h"
#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/StoredRecord.h"
#include "frame/modActions.h"
#include "grid/CJanus.h"
#include "platform/dao/DaoTypes.h"
#include "platform/forms/Ui.h"
#include "platform/forms/WholeCharacters.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXConstants.h"
#include "platform/vb/ErrObject.h"

#include <memory>

bool frmLista::WarehouseMode() const {
    // Warehouse mode holds when either the window's flag is set or the window's access is
    // Warehouse.
    return OgraniczoneUprawnienia || modActions::WindowAccess(objectName()) == modActions::Access::Warehouse;
}

bool frmLista::MayRun(modActions::Change change) const {
    // The mode must match the change: in warehouse mode only StoragePlace passes, and outside it
    // only the other changes do. For example, an Edit in warehouse mode fails the first test, so
    // MayChange is never asked.
    const bool storagePlace = change == modActions::Change::StoragePlace;
    return WarehouseMode() == storagePlace && modActions::MayChange(this, change);
}

QVariant frmLista::SelectedId() const {
    const gridex::GridEX* grid = Janus_ ? Janus_->Grid() : nullptr;
    // Null when there is no grid manager yet, no current row (Row() of 0 or less), or the current
    // row is a group row.
    if (!grid || grid->Row() <= 0 || grid->IsGroupItem(grid->Row()))
        return QVariant();
    return Janus_->Value(QStringLiteral("merwast_id"));
}

bool frmLista::StillStored(const QVariant& id) {
    if (StoredRecord::StillStored(QStringLiteral("MERWASTY"), QStringLiteral("merwast_id"), id.toInt()))
        return true;
    // Rereading drops the vanished contract from the list.
    RefreshList();
    return false;
}

// Every run takes the prepared wizard or a fresh one and drops it on every way out; an error shows
// its description alone. The list is read again whatever the printout did, standing on the contract
// saved: a contract stored but not listed would be taken in a second time.
void frmLista::NewContract() {
    if (!MayRun(modActions::Change::Edit))
        return;
    int saved = 0;
    QString failure;
    // Each error is recorded in Err, but only the first description is kept for the message.
    const auto keepFailure = [&failure] {
        vb::Err().SetFrom(std::current_exception());
        if (failure.isEmpty())
            failure = vb::Err().Description;
    };
    try {
        dlgKreator& wizard = dlgKreator::Instance();
        wizard.ShowWizard();
        // A contract counts as saved only when the wizard left a number, and its id is then the
        // row to select.
        if (!wizard.NumerMerwastu.isEmpty())
            saved = wizard.merwastID;
        ContractPrintouts::AfterWizard(wizard, true);
    } catch (...) {
        keepFailure();
    }
    // Dropped after the wizard step whether it succeeded or threw, and before the list is read.
    OnErrorResumeNext([] { dlgKreator::DropInstance(); });
    try {
        RefreshList();
        gridex::GridEXColumn* key = jgLista->Columns().Find(QStringLiteral("merwast_id"));
        // The saved contract is found through the merwast_id column. Without that column or a
        // saved id, the selection stays as the refresh left it.
        if (saved > 0 && key)
            jgLista->Find(key->Index(), gridex::jgexEqual, saved);
    } catch (...) {
        keepFailure();
    }
    // At most one message, shown after the list has been read again.
    if (!failure.isEmpty())
        OnErrorResumeNext([&] { forms::MsgBox(failure); });
}

void frmLista::NewFromOld() {
    if (!MayRun(modActions::Change::Edit))
        return;
    try {
        const QVariant id = SelectedId();
        // Stops both on a missing id and on an id of zero or below.
        if (id.isNull() || id.toInt() <= 0) {
            forms::MsgBox(QStringLiteral("Nie wybrano merwastu bazowego w liście."), forms::vbCritical);
            return;
        }
        if (!StillStored(id))
            return;
        const int answer = forms::MsgBox(QStringLiteral("Czy chcesz przepisać przedmioty ze starej umowy?"),
                                         forms::vbYesNo | forms::vbQuestion);
        // Only prepares the shared wizard instance; NewContract, called below, runs it.
        dlgKreator& wizard = dlgKreator::Instance();
        // Yes also copies the old contract's items, and any other answer starts without them.
        wizard.bWszystkieDane = answer == forms::vbYes;
        wizard.sIDStarejUmowy = QString::number(id.toInt());
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        // An error drops the partly prepared wizard, so the next run starts fresh.
        OnErrorResumeNext([] { dlgKreator::DropInstance(); });
        OnErrorResumeNext([] { forms::MsgBox(vb::Err().Description); });
        return;
    }
    // NewContract checks the rights again before it uses the prepared wizard.
    NewContract();
}

void frmLista::Janus_BeforeNew(bool& Cancel) {
    // The grid never adds a row itself; the wizard makes the contract instead.
    Cancel = true;
    NewContract();
}

void frmLista::Janus_BeforeEdit(bool& Cancel) {
    // Cancelled first, so the grid's own edit stays off even if the code below throws or returns
    // early.
    Cancel = true;
    OnErrorReport("frmLista.Janus_BeforeEdit", [&] {
        const QVariant id = SelectedId();
        if (id.isNull())
            return;
        // In warehouse mode, editing means changing the storage place, which has its own rights
        // check.
        if (WarehouseMode()) {
            StoragePlace();
            return;
        }
        if (!MayRun(modActions::Change::Edit) || !StillStored(id))
            return;
        auto dialog = std::make_unique<dlgItem>();
        // Auto-edit is switched off before the dialog opens and again after it.
        dialog->cDlg.DialogAutoEdit = false;
        int mode = cXDialog::ModeOpen;
        dialog->ShowDialog(mode, QString(), -1, QStringLiteral("merwast_id"), id.toInt(), QString(), false);
        dialog->cDlg.DialogAutoEdit = false;
        RefreshList();
    });
}

void frmLista::StoragePlace() {
    if (!MayRun(modActions::Change::StoragePlace))
        return;
    const QVariant id = SelectedId();
    // Checked before asking, so a contract that has been deleted gets no prompt.
    if (!StillStored(id))
        return;
    const QString answer = forms::InputBox(QStringLiteral("Podaj nowe miejsce przechowywania dla merwastu: ") +
                                           Janus_->Value(QStringLiteral("numer")).toString());
    // An empty or whitespace-only answer changes nothing. Any other answer is stored as typed,
    // untrimmed, up to 50 characters.
    if (answer.trimmed().isEmpty())
        return;
    // The typed text goes in as a bound value, never into the statement's text; cut to the column's
    // size, it keeps whole characters.
    MainModule::dbMain->Execute(QStringLiteral("UPDATE MERWASTY SET miejsce_przechowywania = ? WHERE merwast_id = ") +
                                    QString::number(id.toInt()),
                                QVariantList{forms::WholeCharacters::Left(answer, 50)}, dao::dbFailOnError);
    // Deleted elsewhere while the answer was typed: nothing was stored.
    if (MainModule::dbMain->RecordsAffected() == 0) {
        StoredRecord::TellDeleted();
        RefreshList();
        return;
    }
    forms::MsgBox(QStringLiteral("Dane poprawnie zaktualizowane!"), forms::vbInformation);
    RefreshList();
}

void frmLista::cmdOdbior_Click() {
    // Release is a normal-mode command, so MayRun refuses it in warehouse mode.
    if (!MayRun(modActions::Change::Edit))
        return;
    OnErrorReport("frmLista.cmdOdbior_Click", [&] {
        const QVariant id = SelectedId();
        if (id.isNull())
            return;
        int merwastId = id.toInt();
        // Runs the release, after which the list is read again to show the new state.
        MainModule::Odbior(merwastId);
        RefreshList();
    });
}

void frmLista::jgLista_DblClick() {
    // Goes through the grid manager's edit command, the same one F2 runs.
    OnErrorReport("frmLista.jgLista_DblClick", [&] { Janus_->Command(QStringLiteral("edit"), false, false); });
}

void frmLista::Janus_BeforeDelete(bool& Cancel, bool& Response) {
    // Both are set before anything else, so the grid's own delete stays cancelled even when the
    // code below throws or returns early. The row is removed here by a statement instead.
    Response = true;
    Cancel = true;
    OnErrorReport("frmLista.Janus_BeforeDelete", [&] {
        if (!MayRun(modActions::Change::Delete))
            return;
        // A contract deleted elsewhere since the list read it: the grid manager has said so already.
        const QVariant id = SelectedId();
        if (id.isNull())
            return;
        if (forms::MsgBox(QStringLiteral("Czy jesteś pewien, że chcesz usunąć dane o wybranej umowie (merwaście)?"),
                          forms::vbYesNo | forms::vbQuestion) != forms::vbYes)
            return;
        // The id enters the statement through toInt(), so only a number reaches its text.
        MainModule::dbMain->Execute(QStringLiteral("DELETE * from MERWASTY where merwast_id = ") +
                                        QString::number(id.toInt()),
                                    dao::dbFailOnError);
        // Deleted elsewhere while the question waited: this delete found nothing.
        if (MainModule::dbMain->RecordsAffected() == 0)
            StoredRecord::TellDeleted();
        RefreshList();
    });
}

void frmLista::Janus_PrintHeader(QString& strHeader) { strHeader = QStringLiteral("Lista prac"); }

void frmLista::Janus_PrintFilter(QString& strFilter) { strFilter = QStringLiteral("\r\n"); }
