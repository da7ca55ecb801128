#include "platform/dao/DBEngine.h"

#include "platform/dao/SqliteWorkspace.h"
#include "platform/dao/WorkgroupFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace dao {

namespace {

QString& System() {
    static QString path;
    return path;
}

bool Stat(const QString& path, struct stat& data) {
    return ::stat(QFile::encodeName(path).constData(), &data) == 0;
}

// Where a name leads: through its links, however deep, to a name that may not be there yet.
QString Resolved(const QString& path) {
    QFileInfo name(path);
    for (int depth = 0; depth < 40 && name.isSymLink(); ++depth)
        name.setFile(name.symLinkTarget());
    return name.absoluteFilePath();
}

// The same file by its device and inode where both exist (another name or a link of it too); a name
// not there yet (a companion made only while writing) by its own name in the same folder.
bool SameFile(const QString& a, const QString& b) {
    struct stat first {};
    struct stat second {};
    if (Stat(a, first) && Stat(b, second))
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    const QFileInfo left(Resolved(a));
    const QFileInfo right(Resolved(b));
    if (left.fileName() != right.fileName())
        return false;
    if (Stat(left.absolutePath(), first) && Stat(right.absolutePath(), second))
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return left.absoluteFilePath() == right.absoluteFilePath();
}

// The installation's files: those of the open databases, as their connections name them, and the
// workgroup file, which every start opens though none keeps it open; each with its companions.
QStringList HeldFiles() {
    QStringList databases;
    for (SqliteWorkspace* workspace : SqliteWorkspace::All())
        databases << workspace->DatabaseFiles();
    if (!System().isEmpty())
        databases << System();
    QStringList files;
    for (const QString& database : databases)
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            files << database + QLatin1String(suffix);
    return files;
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
    // A folder under such a name is none of them: the engine only fails on it, and removing it mends that.
    struct stat entry {};
    if (Stat(path, entry) && S_ISDIR(entry.st_mode))
        return false;
    for (const QString& held : HeldFiles())
        if (SameFile(path, held))
            return true;
    return false;
}

bool DBEngine::HoldsFileWithin(const QString& folder) {
    // A link to a folder is only a name: removing or renaming it moves nothing.
    struct stat link {};
    if (::lstat(QFile::encodeName(folder).constData(), &link) != 0 || !S_ISDIR(link.st_mode))
        return false;
    for (const QString& database : HeldFiles()) {
        const QString real = QFileInfo(database).canonicalFilePath();
        if (real.isEmpty())
            continue;
        for (QDir above = QFileInfo(real).dir();; ) {
            struct stat ancestor {};
            if (Stat(above.absolutePath(), ancestor) && ancestor.st_dev == link.st_dev && ancestor.st_ino == link.st_ino)
                return true;
            if (above.isRoot() || !above.cdUp())
                break;
        }
    }
    return false;
}

void DBEngine::CreateWorkgroupFile(const QString& path, const QString& user, const QString& password) {
    WorkgroupFile::Create(path, user, password);
}

} // namespace dao
