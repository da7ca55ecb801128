// The secured-database conversion of the start page.
#include "frame/frmMain.h"

#include "frame/ErrorGuard.h"
#include "frame/MainModule.h"
#include "frame/ProgramConnections.h"
#include "frame/ProgramValues.h"
#include "frame/SecuredCopy.h"
#include "frame/SecuredFiles.h"
#include "frame/XMDIForm.h"
#include "frame/modUprawnienia.h"
#include "frame/basCommonFiles.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/TableDef.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"
#include "platform/reports/QZVReports.h"
#include "platform/vb/VbError.h"
#include "schema/modAktualizacje.h"

#include <QFileInfo>
#include <memory>

namespace {

const char* const ProcName = "KopiujDoZabezpieczonejBazy";

// The database the schema check kept at start-up: the source of the conversion.
dao::Database& UpgradeSource() {
    if (modAktualizacje::UpgradeDatabase)
        return *modAktualizacje::UpgradeDatabase;
    if (MainModule::dbMain)
        return *MainModule::dbMain;
    throw vb::VbError(91, QStringLiteral("frmMain"), QStringLiteral("Brak połączenia z bazą danych"));
}

void CloseMainDatabase() {
    if (modAktualizacje::UpgradeDatabase)
        modAktualizacje::UpgradeDatabase->Close();
    if (MainModule::dbMain)
        MainModule::dbMain->Close();
    if (MainModule::wsMain)
        MainModule::wsMain->Close();
    dao::DBEngine::DefaultWorkspace().Close();
}

} // namespace

void frmMain::RegisterConnections() {
    auto reconnect = std::make_shared<bool>(false);
    ProgramConnections::Register(
        QStringLiteral("frmMain.QZVReports1"),
        [this, reconnect] {
            *reconnect = reports_->IsConnected();
            reports_->Disconnect();
        },
        [this, reconnect] {
            if (*reconnect && navi_.Database())
                reports_->Connect(*navi_.Database(), navi_.UserName(), navi_.Password(), navi_.SystemDB());
        },
        this);
}

bool frmMain::CzyBazaZabezpieczona() {
    bool secured = false;
    OnErrorResumeNext([&] { secured = UpgradeSource().TableDefs().Find(QStringLiteral("ZABEZPIECZONA")) != nullptr; });
    return secured;
}

void frmMain::cmdZabezpiecz_Click() {
    // Its button shows to administrators only; the conversion itself is theirs alone too.
    if (!modUprawnienia::HasRight(modUprawnienia::RightAdministracja))
        return;
    OnErrorReport("frmMain.cmdZabezpiecz_Click", [&] {
        if (CzyBazaZabezpieczona()) {
            forms::MsgBox(QStringLiteral("Baza jest już zabezpieczona!"), forms::vbOKOnly | forms::vbInformation);
            return;
        }
        const QString question = QStringLiteral("Ta funkcja przeniesie wszystkie dane z obecnej bazy danych, do bazy "
                                                "zabezpieczonej co uniemożliwi bezpośredni dostęp do danych z innych "
                                                "aplikacji.\r\nCzy chcesz kontynuować?");
        if (forms::MsgBox(question, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2) == forms::vbYes)
            KopiujDoZabezpieczonejBazy();
    });
}

void frmMain::KopiujDoZabezpieczonejBazy() {
    SecuredFiles::Paths paths;
    bool closed = false;
    bool copied = false;
    OnErrorReport(ProcName, [&] {
        paths = SecuredFiles::For(UpgradeSource().Name());
        if (!basCommon::FileExists(paths.Prepared)) {
            forms::MsgBox(QStringLiteral("Nie znalazłem pliku 'Merwast_zab.mdb' z zabezpieczoną bazą."),
                          forms::vbOKOnly | forms::vbExclamation);
            return;
        }
        // The conversion ends the program: a record being edited would be lost.
        if (MainWindow().RecordBeingEdited()) {
            forms::MsgBox(QStringLiteral("Nie możesz zakończyć pracy, ponieważ jesteś w trybie edycji danych. "
                                         "Naciśnij OK lub Anuluj aby zakończyć edycję danych"),
                          forms::vbExclamation);
            return;
        }
        // Checked before anything changes: the old file is archived there.
        if (!QFileInfo(paths.ArchiveFolder).isDir())
            throw vb::VbError(76, QStringLiteral("frmMain"),
                              QStringLiteral("Nie znaleziono folderu '%1'.").arg(paths.ArchiveFolder));
        ProgramConnections::CloseAll();
        closed = true;
        CopyIntoSecured(paths);
        copied = true;
    });
    if (!copied) {
        if (closed) {
            SecuredFiles::RemoveCopy(paths);
            OnErrorReport(ProcName, [] { ProgramConnections::ReopenAll(); });
        }
        return;
    }
    // Every connection gets closed now: whatever fails, the program ends and starts again on the
    // file then in place, never running on without its database.
    if (!OnErrorReport(ProcName, [&] { SwapIn(paths); })) {
        // A whole database stands in place whatever failed: the copy is of no use then.
        if (QFileInfo::exists(paths.Database))
            SecuredFiles::RemoveCopy(paths);
        forms::EndProgram(1);
        return;
    }
    forms::MsgBox(QStringLiteral("Proszę ponownie uruchomić program Merwast."), forms::vbOKOnly | forms::vbInformation);
    bool unloaded = false;
    OnErrorResumeNext([&] {
        MainModule::bExitNoPrompt = true;
        unloaded = MainWindow().close();
    });
    // The main database is closed: the program never goes on without it.
    if (!unloaded)
        forms::EndProgram(0);
}

void frmMain::CopyIntoSecured(const SecuredFiles::Paths& paths) {
    SecuredFiles::MakeCopy(paths);
    const dao::WorkspacePtr mrw2 =
        dao::DBEngine::CreateWorkspace(QStringLiteral("mrw2"), MainModule::DbUser(), MainModule::DbPassword());
    try {
        const dao::DatabasePtr source = mrw2->OpenDatabase(paths.Database);
        SecuredDatabase = mrw2->OpenDatabase(paths.Copy);
        // The original's write lock, held on its own connection of the conversion workspace until
        // the copy is checked: nobody writes into it while it is copied. Reads go on.
        mrw2->BeginTrans();
        source->TakeWriteLock();
        SecuredCopy copy(*source, *SecuredDatabase, paths.Database);
        copy.CopyTables();
        copy.CopyRelations();
        copy.CopyQueries();
        copy.Check();
        mrw2->CommitTrans();
    } catch (...) {
        SecuredDatabase.reset();
        mrw2->Close();
        throw;
    }
    SecuredDatabase.reset();
    mrw2->Close();
}

void frmMain::SwapIn(const SecuredFiles::Paths& paths) {
    CloseMainDatabase();
    SecuredFiles::CheckClosed(paths.Database);
    SecuredFiles::CheckClosed(paths.Copy);
    SecuredFiles::Swap(paths, SecuredFiles::ArchiveName(paths, QDateTime::currentDateTime()));
}
