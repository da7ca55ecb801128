#include "platform/dao/DBEngine.h"

#include "platform/dao/SqliteWorkspace.h"
#include "platform/dao/WorkgroupFile.h"

namespace dao {

namespace {

QString& System() {
    static QString path;
    return path;
}

SqliteWorkspace& Default() {
    static SqliteWorkspace workspace(QStringLiteral("#Default Workspace#"), QStringLiteral("admin"));
    return workspace;
}

} // namespace

QString DBEngine::SystemDB() { return System(); }

void DBEngine::SetSystemDB(const QString& workgroupFile) {
    QString path = workgroupFile;
    System() = path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

Workspace& DBEngine::DefaultWorkspace() { return Default(); }

// The default workspace is not checked against the workgroup file; the password is not kept.
void DBEngine::SetDefaultAccount(const QString& user, const QString&) { Default().SetUserName(user); }

WorkspacePtr DBEngine::CreateWorkspace(const QString& name, const QString& user, const QString& password) {
    WorkgroupFile::LogOn(SystemDB(), user, password);
    return std::make_shared<SqliteWorkspace>(name, user);
}

WorkspacePtr DBEngine::Workspaces(const QString& name) {
    Default();
    for (SqliteWorkspace* workspace : SqliteWorkspace::All())
        if (workspace->IsOpen() && workspace->Name().compare(name, Qt::CaseInsensitive) == 0)
            return workspace->Shared();
    return nullptr;
}

void DBEngine::CloseAllWorkspaces() noexcept {
    try {
        for (SqliteWorkspace* workspace : SqliteWorkspace::All()) {
            try {
                while (workspace->TransactionLevel() > 0)
                    workspace->Rollback();
            } catch (...) {
            }
            try {
                workspace->Close();
            } catch (...) {
            }
        }
    } catch (...) {
    }
}

void DBEngine::CreateWorkgroupFile(const QString& path, const QString& user, const QString& password) {
    WorkgroupFile::Create(path, user, password);
}

} // namespace dao
