#include "platform/dao/DBEngine.h"

#include "platform/dao/SqliteWorkspace.h"
#include "platform/dao/WorkgroupFile.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace dao {

namespace {

QString& System() {
    static QString path;
    return path;
}

// The same file by its device and inode where both exist (another name or a link of it too), else
// by its absolute path.
bool SameFile(const QFileInfo& a, const QFileInfo& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(QFile::encodeName(a.absoluteFilePath()).constData(), &first) == 0 &&
        ::stat(QFile::encodeName(b.absoluteFilePath()).constData(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return a.absoluteFilePath() == b.absoluteFilePath();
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

bool DBEngine::HoldsFile(const QString& path) {
    const QFileInfo file(path);
    for (SqliteWorkspace* workspace : SqliteWorkspace::All())
        for (const QString& database : workspace->DatabaseFiles())
            for (const char* suffix : {"", "-wal", "-shm", "-journal"})
                if (SameFile(file, QFileInfo(database + QLatin1String(suffix))))
                    return true;
    return false;
}

void DBEngine::CreateWorkgroupFile(const QString& path, const QString& user, const QString& password) {
    WorkgroupFile::Create(path, user, password);
}

} // namespace dao
