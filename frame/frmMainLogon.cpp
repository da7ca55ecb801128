#include "frame/frmMain.h"

#include "frame/ErrorGuard.h"
#include "frame/basCommonSql.h"
#include "frame/modUprawnienia.h"
#include "platform/dao/Database.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"
#include "platform/reports/QZVReports.h"
#include "platform/vb/VbError.h"
#include "schema/EmployeePassword.h"

#include <QGroupBox>
#include <QLineEdit>
#include <cmath>

namespace {

dao::Database& ProgramDatabase(const navigator::XNavigator& navi) {
    if (!navi.Database())
        throw vb::VbError(91, QStringLiteral("frmMain"), QStringLiteral("Brak połączenia z bazą danych"));
    return *navi.Database();
}

} // namespace

void frmMain::Form_Load() {
    OnErrorReport("frmMain.Form_Load", [&] {
        move(0, 0);
        reports_->SetHelpFile(QString());
        dao::Database& database = ProgramDatabase(navi_);
        reports_->Connect(database, navi_.UserName(), navi_.Password(), navi_.SystemDB());
        datPracownicy_->SetDatabaseName(database.Name());
        datPracownicy_->Refresh();
        dbPracownik_->ReFill();
        dao::Recordset& rs = *datPracownicy_->Recordset();
        rs.MoveLast();
        if (rs.RecordCount() == 1)
            dbPracownik_->SetBoundText(rs.Fields(QStringLiteral("pracownik_id")).Value().toString());
    });
}

bool frmMain::CheckPassword(int pracownikId, const QString& typed) {
    dao::Database& database = ProgramDatabase(navi_);
    dao::RecordsetPtr rs =
        database.OpenRecordset(QStringLiteral("SELECT haslo FROM PRACOWNICY WHERE pracownik_id = ") + QString::number(pracownikId));
    const QString stored = rs->Fields(QStringLiteral("haslo")).Value().toString();
    rs->Close();
    if (IsEmployeePasswordHash(stored))
        return VerifyEmployeePassword(typed, stored);
    if (stored != typed)
        return false;
    // A password still kept as plain text is replaced by its hash now; should that fail, it stays
    // valid and is replaced at a later log-on.
    OnErrorResumeNext([&] {
        database.Execute(QStringLiteral("UPDATE PRACOWNICY SET haslo = '") +
                             basCommon::SqlEscapeQuotes(HashEmployeePassword(typed)) +
                             QStringLiteral("' WHERE pracownik_id = ") + QString::number(pracownikId),
                         dao::dbFailOnError);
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
        if (!CheckPassword(id, txtHaslo_->text())) {
            forms::MsgBox(QStringLiteral("Niepoprawne hasło wybranego pracownika!"), forms::vbCritical);
            return;
        }
        modUprawnienia::CurrentPracownikId = id;
        modUprawnienia::LoadRights(id, ProgramDatabase(navi_));
        fraLogowanie_->setVisible(false);
        fraAdmin_->setVisible(modUprawnienia::HasRight(modUprawnienia::RightAdministracja));
        fraObsluga_->setVisible(modUprawnienia::HasRight(modUprawnienia::RightObsluga));
        fraMagazyn_->setVisible(modUprawnienia::HasRight(modUprawnienia::RightMagazyn));
        navi_.SetAllowEdit(modUprawnienia::HasRight(modUprawnienia::RightObsluga));
    });
}

void frmMain::cmdExit_Click() {
    OnErrorReport("frmMain.cmdExit_Click", [&] {
        if (QWidget* main = window())
            main->close();
    });
}
