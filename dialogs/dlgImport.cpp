/*
 * Imports data from a CSV file and cleans the dictionary of unused entries. Loading sets up a grid
 * manager over jgImport_ and proposes import.csv in the main database's folder. While pending_ is
 * set, the workspace holds an uncommitted write. "Zatwierdź" commits it, while "Anuluj", choosing
 * another file, closing or destroying the dialog rolls it back. ShowPendingButtons switches
 * between the commit and cancel pair and the delete button.
 */
#include "dialogs/dlgImport.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "grid/CJanus.h"
#include "platform/dao/DaoTypes.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

dlgImport::dlgImport(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgImport"));
    setWindowTitle(QStringLiteral("Import"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    BuildControls();
    // Called after BuildControls, because it writes into txtFile_ and uses jgImport_.
    Form_Load();
}

dlgImport::~dlgImport() {
    // Unloading withdraws a write still pending.
    OnErrorResumeNext([&] { CancelPending(); });
    if (ClassJanus_)
        OnErrorResumeNext([&] { ClassJanus_->Form_Unload(); });
}

void dlgImport::Form_Load() {
    OnErrorReport("dlgImport.Form_Load", [&] {
        ClassJanus_ = std::make_unique<CJanus>();
        ClassJanus_->Init(jgImport_, nullptr, QString(), false, true, nullptr, nullptr, -1, false, QString(), false,
                          QString());
        QString name = MainModule::dbMain ? MainModule::dbMain->Name() : QString();
        // Takes the last separator of either kind. Example: "C:\data\main.mdb" gives
        // "C:\data\import.csv"; a name with no separator gives -1, an empty prefix and plain
        // "import.csv".
        const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
        txtFile_->setText(name.left(slash + 1) + QStringLiteral("import.csv"));
    });
}

void dlgImport::keyPressEvent(QKeyEvent* event) {
    // F1 only: Esc and Enter do not close the dialog.
    if (forms::VbKeyCode(event->key()) == forms::vbKeyF1)
        MainModule::ShowHelp();
    // Every key is accepted so the base dialog never acts on Esc or Enter.
    event->accept();
}

void dlgImport::closeEvent(QCloseEvent* event) {
    // Closing from the title bar withdraws a pending write too.
    OnErrorReport("dlgImport.Form_Unload", [&] { CancelPending(); });
    QDialog::closeEvent(event);
}

void dlgImport::CancelPending() {
    if (pending_) {
        // Cleared before the rollback, so a later call does not roll back a second time.
        pending_ = false;
        MainModule::wsMain->Rollback();
        forms::MsgBox(QStringLiteral("Poprzedni zapis został anulowany"), forms::vbExclamation);
    }
    // The buttons are reset even when nothing was pending.
    ShowPendingButtons(false);
}

void dlgImport::ShowPendingButtons(bool pending) {
    cmdZatwierdz_->setVisible(pending);
    cmdAnuluj_->setVisible(pending);
    cmdUsun_->setVisible(!pending);
}

void dlgImport::cmdFile_Click() {
    OnErrorReport("dlgImport.cmdFile_Click", [&] {
        // A new file withdraws the previous write first; a cancelled or empty choice keeps the
        // current path.
        CancelPending();
        forms::FileDialogRequest request;
        request.Title = QStringLiteral("Wskaż plik z bazą przedmiotów");
        request.Filter = QStringLiteral("Format bazy danych przedmiotów (*.csv) | *.csv");
        request.DefaultExt = QStringLiteral(".csv");
        request.FileName = txtFile_->text();
        if (const std::optional<QString> chosen = forms::Ui().OpenFileName(request); chosen && !chosen->isEmpty())
            txtFile_->setText(*chosen);
    });
}

void dlgImport::cmdZatwierdz_Click() {
    OnErrorReport("dlgImport.cmdZatwierdz_Click", [&] {
        // No is the default answer; with nothing pending the question is asked but nothing
        // happens.
        if (forms::MsgBox(QStringLiteral("Czy jesteś pewien, że chcesz zatwierdzić wprowadzenie nowych danych?"),
                          forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2) != forms::vbYes ||
            !pending_)
            return;
        try {
            MainModule::wsMain->CommitTrans();
        } catch (...) {
            // A write the database still holds stays pending: "Zatwierdź" again, or "Anuluj". One the
            // engine rolled back stored nothing, and its rows can be written again.
            if (MainModule::wsMain->TransactionLevel() == 0)
                NothingStored();
            // Rethrown so OnErrorReport reports it, and pending_ stays set because the line below
            // is not reached.
            throw;
        }
        pending_ = false;
    });
}

void dlgImport::cmdAnuluj_Click() {
    OnErrorReport("dlgImport.cmdAnuluj_Click", [&] { CancelPending(); });
}

void dlgImport::cmdUsun_Click() {
    // The confirmation comes before the guard, so a No never touches the database.
    if (forms::MsgBox(QStringLiteral("Czy jesteś pewien, że chcesz usunąć wszystkie stare, nieużywane wpisy w słowniku?"),
                      forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2) != forms::vbYes)
        return;
    OnErrorReport("dlgImport.cmdUsun_Click", [&] {
        // Exactly the types no stored item refers to (an item without a type protects none).
        MainModule::dbMain->Execute(QStringLiteral("DELETE FROM TYPY_PRZEDMIOTOW WHERE NOT EXISTS (SELECT * FROM POZYCJE "
                                                   "WHERE POZYCJE.typ_przedmiotu_id = TYPY_PRZEDMIOTOW.typ_przedmiotu_id)"),
                                    dao::dbFailOnError);
        forms::MsgBox(QStringLiteral("Nieużywane dane zostały usunięte."), forms::vbExclamation);
    });
}

void dlgImport::cmdExit_Click() {
    // Hiding ends the modal display; the caller then unloads the dialog, which withdraws a pending write.
    hide();
}
