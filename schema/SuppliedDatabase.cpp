#include "schema/SuppliedDatabase.h"

#include "schema/BaseSchema.h"
#include "schema/EmployeePassword.h"
#include "schema/modAktualizacje.h"
#include "schema/modDataBaseManipulation.h"

#include "frame/basCommonSql.h"
#include "platform/dao/DBEngine.h"
#include "platform/vb/VbError.h"

namespace SuppliedDatabase {

void CreateEmptyFile(const QString& path) {
    // Created and closed again: the caller opens it in the workspace that builds it.
    dao::DBEngine::DefaultWorkspace().CreateDatabase(path)->Close();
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
