#include "frame/frmMain.h"
#include "frame/MainModule.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/StoredRecord.h"
#include "frame/XMDIForm.h"
#include "frame/basCommonSql.h"
#include "frame/modUprawnienia.h"
#include "platform/dao/Database.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/Workspace.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"
#include "platform/reports/QZVReports.h"
#include "platform/vb/VbError.h"
#include "schema/EmployeePassword.h"

#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QMenu>
#include <QLineEdit>
#include <cmath>
#include <optional>

namespace {

// Closes every child window but the start page: each was opened under the rights of an employee
// who logged on before, on a page since closed.
void CloseFormerWindows(XMDIForm& main) {
    QList<QPointer<QWidget>> windows;
    for (QMdiSubWindow* sub : main.MdiArea()->subWindowList())
        if (sub->widget() && !qobject_cast<frmMain*>(sub->widget()))
            windows << sub->widget();
    for (const QPointer<QWidget>& window : std::as_const(windows))
        if (window)
            main.XNavi->CloseChildForm(window);
}

// The database the navigator opened, as start-up kept it.
dao::Database& ProgramDatabase() {
    if (!MainModule::dbMain)
        throw vb::VbError(91, QStringLiteral("frmMain"), QStringLiteral("Brak połączenia z bazą danych"));
    return *MainModule::dbMain;
}

} // namespace

XMDIForm& frmMain::MainWindow() {
    if (!MainModule::MDIMain)
        throw vb::VbError(91, QStringLiteral("frmMain"), QStringLiteral("Brak okna głównego programu"));
    return *MainModule::MDIMain;
}

void frmMain::Form_Load() {
    OnErrorReport("frmMain.Form_Load", [&] {
        move(0, 0);
        reports_->SetHelpFile(QString());
        if (!navi_.Database())
            throw vb::VbError(91, QStringLiteral("frmMain"), QStringLiteral("Brak połączenia z bazą danych"));
        reports_->Connect(*navi_.Database(), navi_.UserName(), navi_.Password(), navi_.SystemDB());
        reports_->SetPdfFolder(MainModule::PdfFolder());
        datPracownicy_->SetDatabaseName(ProgramDatabase().Name());
        ReadEmployees();
    });
}

void frmMain::ReadEmployees() {
    datPracownicy_->Refresh();
    dbPracownik_->ReFill();
    dao::Recordset& rs = *datPracownicy_->Recordset();
    rs.MoveLast(); // an empty list has no last row: the caller ends with the report
    const QString lastId = rs.Fields(QStringLiteral("pracownik_id")).Value().toString();
    if (rs.RecordCount() == 1)
        dbPracownik_->SetBoundText(lastId);
}

std::optional<QString> frmMain::StoredPassword(int pracownikId) {
    dao::RecordsetPtr rs = ProgramDatabase().OpenRecordset(
        QStringLiteral("SELECT haslo FROM PRACOWNICY WHERE pracownik_id = ") + QString::number(pracownikId));
    std::optional<QString> stored;
    if (!rs->EOF_())
        stored = rs->Fields(QStringLiteral("haslo")).Value().toString();
    rs->Close();
    return stored;
}

bool frmMain::CheckPassword(int pracownikId, const QString& stored, const QString& typed) {
    dao::Database& database = ProgramDatabase();
    if (IsEmployeePasswordHash(stored))
        return VerifyEmployeePassword(typed, stored);
    if (stored != typed)
        return false;
    // A password still kept as plain text is replaced by its hash now; should that fail, it stays
    // valid and is replaced at a later log-on. It is read again under the write lock, so that a
    // password another workstation set meanwhile is never replaced by the hash of the old one.
    OnErrorResumeNext([&] {
        dao::Workspace& workspace = database.Parent();
        workspace.BeginTrans();
        try {
            database.TakeWriteLock();
            dao::RecordsetPtr again = database.OpenRecordset(
                QStringLiteral("SELECT haslo FROM PRACOWNICY WHERE pracownik_id = ?"), QVariantList{pracownikId},
                dao::dbOpenSnapshot);
            const bool unchanged = !again->EOF_() && again->Fields(QStringLiteral("haslo")).Value().toString() == stored;
            again->Close();
            if (unchanged)
                database.Execute(QStringLiteral("UPDATE PRACOWNICY SET haslo = ? WHERE pracownik_id = ?"),
                                 QVariantList{HashEmployeePassword(typed), pracownikId}, dao::dbFailOnError);
            workspace.CommitTrans();
        } catch (...) {
            OnErrorResumeNext([&] { workspace.Rollback(); });
            throw;
        }
    });
    return true;
}

void frmMain::cmdZaloguj_Click() {
    OnErrorReport("frmMain.cmdZaloguj_Click", [&] {
        const int id = static_cast<int>(std::round(basCommon::ParseNumber(dbPracownik_->BoundText())));
        if (id == 0) {
            forms::MsgBox(QStringLiteral("Wybierz pracownika!"), forms::vbCritical);
            return;
        }
        // Deleted at another workstation since the list was read: said as a record form says it.
        const std::optional<QString> stored = StoredPassword(id);
        if (!stored) {
            StoredRecord::TellDeleted();
            dbPracownik_->SetBoundText(QString());
            ReadEmployees();
            return;
        }
        if (!CheckPassword(id, *stored, txtHaslo_->text())) {
            forms::MsgBox(QStringLiteral("Niepoprawne hasło wybranego pracownika!"), forms::vbCritical);
            return;
        }
        // A log-on replaces wholly whatever an earlier one in this run left (a fresh page allows
        // one): the rights, the windows, the groups, the menus and the status bar's name.
        XMDIForm& main = MainWindow();
        modUprawnienia::CurrentPracownikId = id;
        modUprawnienia::LoadRights(id);
        CloseFormerWindows(main);
        const bool admin = modUprawnienia::HasRight(modUprawnienia::RightAdministracja);
        const bool obsluga = modUprawnienia::HasRight(modUprawnienia::RightObsluga);
        const bool magazyn = modUprawnienia::HasRight(modUprawnienia::RightMagazyn);
        fraLogowanie_->setVisible(false);
        fraAdmin_->setVisible(admin);
        fraObsluga_->setVisible(obsluga);
        fraMagazyn_->setVisible(magazyn);
        FocusStart();

        main.MenuVisible(true);
        main.StatusPanel(1)->setText(dbPracownik_->Text());
        main.mnuAdministracjaMain->menuAction()->setVisible(admin);
        main.XNavi->SetAllowEdit(obsluga);
        main.mnuMerwastyMain->menuAction()->setVisible(obsluga);
        main.mnuMagazynMain->menuAction()->setVisible(magazyn);
        // The window menu and the related windows offer what the rights gate lets through now.
        main.XNavi->GateChanged();
    });
}

void frmMain::cmdExit_Click() {
    OnErrorReport("frmMain.cmdExit_Click", [&] {
        MainModule::bExitNoPrompt = true;
        MainWindow().close();
    });
}
