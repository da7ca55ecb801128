// The release dialog's handlers, in the order a release runs through them.
#include "deposits/dlgItem2.h"

#include "deposits/ContractPrintouts.h"
#include "frame/ErrorGuard.h"
#include "frame/ProgramClock.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "frame/modUprawnienia.h"
#include "grid/CJanus.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/KeyPresses.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XFormMode.h"
#include "platform/navigator/XNavigator.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

// JanusPozycje_ is created before the record form is loaded, because xfrmDane_FormLoad calls Init
// on it without checking for null.
void dlgItem2::Form_Load() {
    OnErrorReport("dlgItem2.Form_Load", [&] {
        JanusPozycje_ = std::make_unique<CJanus>();
        // The controller's unload request goes to JanusPozycje_BeforeUnloadDialog, which always
        // cancels it.
        connect(JanusPozycje_.get(), &CJanus::BeforeUnloadDialog, this, &dlgItem2::JanusPozycje_BeforeUnloadDialog);
        LoadRecordForm(*xfrmDane);
        // Fills the typical-remarks list from SLOW_TYPOWE_UWAGI, one entry per row's "nazwa", in
        // the recordset's order. An empty table leaves the list empty.
        dao::RecordsetPtr remarks = MainModule::dbMain->OpenRecordset(QStringLiteral("SLOW_TYPOWE_UWAGI"));
        {
            // The list's signals stay blocked while it is filled, so adding items fires no
            // selection or change handlers.
            const QSignalBlocker block(lstTypoweUwagi1);
            while (!remarks->EOF_()) {
                lstTypoweUwagi1->addItem(remarks->Fields(QStringLiteral("nazwa")).Value().toString());
                remarks->MoveNext();
            }
        }
        remarks->Close();
        // Deleting is offered only with the delete right. Even then, xfrmDane_BeforeDel cancels
        // the form's own delete and runs its own statement.
        xfrmDane->SetAllowDelete(modUprawnienia::HasRight(modUprawnienia::RightUsuwanie));
    });
}

void dlgItem2::ShowDialog(int Mode, const QString& masterIdName, int masterID, const QString& IdName, int Id,
                          const QString& Caption, bool ReadOnly) {
    OnErrorReport("dlgItem2.ShowDialog",
                  [&] { RecordDialog::ShowDialog(Mode, masterIdName, masterID, IdName, Id, Caption, ReadOnly); });
}

// The positions of the record form's contract: a detail list keyed on merwast_id.
void dlgItem2::xfrmDane_FormLoad() {
    OnErrorReport("dlgItem2.xfrmDane_FormLoad", [&] {
        // Binds the grid jgPozycje to xfrmDane with merwast_id as the linking column.
        // MasterRefresh then loads the V_POZYCJE rows of the current contract.
        JanusPozycje_->Init(jgPozycje, xfrmDane, QStringLiteral("merwast_id"), false, false, nullptr, nullptr, -1,
                            false, QString(), false, QString());
        JanusPozycje_->SetRecordSource(QStringLiteral("SELECT * FROM V_POZYCJE"));
        JanusPozycje_->MasterRefresh();
    });
}

void dlgItem2::datItem_Reposition() {
    OnErrorReport("dlgItem2.datItem_Reposition", [&] {
        // The release date's visibility is refreshed on every move, before the mode check, so it
        // is also set in modes that skip the field copies below.
        ShowReleaseDate();
        const int mode = XNavi->Mode();
        // The client and model texts are copied only in browse or edit mode and only when a record
        // is current.
        if ((mode != navigator::xfBrowse && mode != navigator::xfEdit) || !datItem->HasCurrentRecord())
            return;
        dao::Recordset* rs = datItem->Recordset();
        txtKlient->setText(rs->Fields(QStringLiteral("nip_nazwa")).Value().toString());
        const QVariant model = rs->Fields(QStringLiteral("samochod_marka")).Value();
        txtModel->setText(model.isNull() ? QString() : model.toString());
    });
}

// A release date already stored stays; an empty one becomes today.
void dlgItem2::xfrmDane_AfterEdit() {
    OnErrorReport("dlgItem2.xfrmDane_AfterEdit", [&] {
        // The default employee is filled in only when both the shown text and the bound value are
        // empty, so an employee chosen earlier is kept.
        if (dbOPracownik->Text().isEmpty() && dbOPracownik->BoundText().isEmpty())
            dbOPracownik->SetBoundText(MainModule::FirmaDomyslnyPracownik);
        // This tests the stored field, not the picker. A contract with a stored odbior_data keeps
        // it; one with a null field gets today's date.
        if (datItem->Recordset()->Fields(QStringLiteral("odbior_data")).Value().isNull()) {
            dpDataO->setDate(ProgramClock::Today());
            // Marks the picker, through its "null" property, as holding a value rather than none.
            dpDataO->setProperty("null", false);
        }
        txtOUwagi->setFocus();
    });
}

void dlgItem2::xfrmDane_AfterModeChanged(int mode) {
    OnErrorReport("dlgItem2.xfrmDane_AfterModeChanged", [&] {
        ShowReleaseDate();
        // Print and plain close are enabled only in browse mode. Form_KeyUp checks the same state
        // for F9 and F4, so neither runs during an edit.
        cmdWydruk->setEnabled(mode == navigator::xfBrowse);
        cmdClose->setEnabled(mode == navigator::xfBrowse);
    });
}

void dlgItem2::xfrmDane_LockControl(QWidget* control, bool locked) {
    OnErrorReport("dlgItem2.xfrmDane_LockControl", [&] {
        // txtKlient is made read-only whatever the lock state. The release date itself is not
        // touched; its container picDataO is enabled only when unlocked.
        if (control == txtKlient)
            txtKlient->setReadOnly(true);
        else if (control == dpDataO)
            picDataO->setEnabled(!locked);
    });
}

// The release date shows what the contract holds: with none stored, "brak danych" stands in its
// place (a cancelled edit leaves no date it did not store). An edit always has a date to show.
void dlgItem2::ShowReleaseDate() {
    bool none = false;
    // In edit mode none stays false, so the picker always shows. Outside edit mode, a missing
    // record or a null odbior_data shows lblDataO instead.
    if (xfrmDane->Mode() != navigator::xfEdit)
        none = !datItem->HasCurrentRecord() || datItem->Recordset()->Fields(QStringLiteral("odbior_data")).Value().isNull();
    dpDataO->setVisible(!none);
    lblDataO->setVisible(none);
}

// Only a release actually written opens the re-intake: a refused or failed write never does.
void dlgItem2::xfrmDane_AfterUpdate() {
    // The re-intake command (F6) becomes available here, after a save has gone through.
    OnErrorReport("dlgItem2.xfrmDane_AfterUpdate", [&] { cmdClose2->setEnabled(true); });
}

// The record form never deletes itself: the contract goes with its own statement.
void dlgItem2::xfrmDane_BeforeDel(bool& Cancel, bool& /*Ask*/) {
    // Cancel is set before anything else, so the form's own delete stays cancelled when the user
    // answers No or the statement fails.
    Cancel = true;
    OnErrorReport("dlgItem2.xfrmDane_BeforeDel", [&] {
        if (forms::MsgBox(QStringLiteral("Czy jesteś pewien, że chcesz usunąć dane o wybranym merwaście ?"),
                          forms::vbYesNo | forms::vbQuestion) != forms::vbYes)
            return;
        // The id comes from datItem's current record. The statement runs on the main window's
        // navigator database, with dbFailOnError so that a failed delete raises an error.
        const int id = datItem->Recordset()->Fields(QStringLiteral("merwast_id")).Value().toInt();
        MainModule::MDIMain->XNavi->Database()->Execute(
            QStringLiteral("Delete * from MERWASTY where merwast_id = ") + QString::number(id), dao::dbFailOnError);
        close();
    });
}

void dlgItem2::cmdUwagiAdd_Click() {
    OnErrorReport("dlgItem2.cmdUwagiAdd_Click", [&] {
        const QList<QListWidgetItem*> chosen = lstTypoweUwagi1->selectedItems();
        // Acts only in edit mode and with a selection. The first selected entry is appended after
        // a space: remarks "abc" plus "X" give "abc X", and empty remarks give " X".
        if (xfrmDane->Mode() != navigator::xfEdit || chosen.isEmpty())
            return;
        txtOUwagi->setPlainText(txtOUwagi->toPlainText() + QLatin1Char(' ') + chosen.first()->text());
    });
}

void dlgItem2::cmdWydruk_Click() {
    OnErrorReport("dlgItem2.cmdWydruk_Click", [&] {
        ContractPrintouts::ReleaseDialogContract(*xfrmDane, XNavi->Mode(), jgPozycje->RowCount() > 0,
                                                 txtNumer->text());
    });
}

void dlgItem2::cmdClose_Click() {
    OnErrorReport("dlgItem2.cmdClose_Click", [&] {
        // Cleared explicitly, so a plain close never reports a re-intake even if the flag was set
        // before.
        bPrzyjecie = false;
        close();
    });
}

void dlgItem2::cmdClose2_Click() {
    OnErrorReport("dlgItem2.cmdClose2_Click", [&] {
        bPrzyjecie = true;
        close();
    });
}

// Always cancels, so the positions controller never unloads its dialog from here.
void dlgItem2::JanusPozycje_BeforeUnloadDialog(bool& Cancel) { Cancel = true; }

void dlgItem2::Form_KeyUp(QWidget* /*control*/, const QKeyEvent& keyEvent) {
    const forms::VbKey key = forms::KeyPresses::KeyUp(keyEvent, this);
    // Any modifier bit makes the key ignored: Shift+F6, for example, does nothing.
    if (key.Shift != 0)
        return;
    OnErrorReport("dlgItem2.Form_KeyUp", [&] {
        // Each key acts only while its button is enabled. F6, for example, needs cmdClose2, which
        // only a completed save enables.
        if (key.KeyCode == forms::vbKeyF6 && cmdClose2->isEnabled())
            cmdClose2_Click();
        else if (key.KeyCode == forms::vbKeyF9 && cmdWydruk->isEnabled())
            cmdWydruk_Click();
        else if (key.KeyCode == forms::vbKeyF4 && cmdClose->isEnabled())
            cmdClose_Click();
    });
}

void dlgItem2::Form_KeyDown(QWidget* /*control*/, const QKeyEvent& key) {
    // Help opens on the key press, while the command keys above act on release.
    if (key.key() == Qt::Key_F1)
        MainModule::ShowHelp();
}

