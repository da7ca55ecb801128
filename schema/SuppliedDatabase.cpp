#include "schema/SuppliedDatabase.h"

#include "schema/BaseSchema.h"
#include "schema/EmployeePassword.h"
#include "schema/modAktualizacje.h"
#include "schema/modDataBaseManipulation.h"

#include "frame/basCommonSql.h"
#include "platform/vb/VbError.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace SuppliedDatabase {

void CreateEmptyFile(const QString& path) {
    if (QFileInfo::exists(path))
        throw vb::VbError(58, QStringLiteral("SuppliedDatabase"), QStringLiteral("Plik już istnieje: ") + path);
    // The database layer opens existing files only; an empty SQLite file is where it starts.
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const int rc2 = rc == SQLITE_OK ? sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) : rc;
    sqlite3_close(db);
    if (rc2 != SQLITE_OK)
        throw vb::VbError(75, QStringLiteral("SuppliedDatabase"), QStringLiteral("Nie można utworzyć pliku: ") + path);
}

void Build(const dao::DatabasePtr& database, const dao::WorkspacePtr& workspace, double version) {
    if (!IsSupportedVersion(version))
        throw vb::VbError(5, QStringLiteral("SuppliedDatabase"),
                          QStringLiteral("Nieobsługiwana wersja bazy: ") + modAktualizacje::VersionText(version));
    modAktualizacje::UpgradeDatabase = database;
    modAktualizacje::UpgradeWorkspace = workspace;
    workspace->BeginTrans();
    try {
        BaseSchema::Build();
        workspace->CommitTrans();
    } catch (...) {
        workspace->Rollback();
        throw;
    }
    modAktualizacje::DatabaseVersion = BaseSchema::BaseVersion;
    modAktualizacje::RunUpgradeSteps(version);
}

void SetAdministratorPassword(const QString& password) {
    // The key column is pracownk_id before step 1.40 and pracownik_id after it; dane names the row either way.
    modAktualizacje::UpgradeDatabase->Execute(QStringLiteral("UPDATE PRACOWNICY SET haslo = '") +
                                                  basCommon::SqlEscapeQuotes(HashEmployeePassword(password)) +
                                                  QStringLiteral("' WHERE dane = '") +
                                                  basCommon::SqlEscapeQuotes(BaseSchema::AdministratorName) +
                                                  QStringLiteral("'"),
                                              dao::dbFailOnError);
}

void BuildSecuredTemplate(const dao::DatabasePtr& database) {
    // The toolkit works on the upgrade database; lend it the prepared file for one call.
    const dao::DatabasePtr previous = modAktualizacje::UpgradeDatabase;
    modAktualizacje::UpgradeDatabase = database;
    try {
        modDataBaseManipulation::CreateTable(QStringLiteral("ZABEZPIECZONA"), QStringLiteral("zabezpieczona_id"));
    } catch (...) {
        modAktualizacje::UpgradeDatabase = previous;
        throw;
    }
    modAktualizacje::UpgradeDatabase = previous;
}

} // namespace SuppliedDatabase
