#include "platform/archive/DatabaseBackup.h"

#include "platform/forms/SystemReason.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace archive {

namespace {

const int ArchiveErrorNumber = 75; // "Path/File access error", as the runtime numbers it

[[noreturn]] void Fail(const QString& text) { throw vb::VbError(ArchiveErrorNumber, QStringLiteral("QZVArch"), text); }

// A copy the archive folder did not take, said why in the system's words (a full disk, a folder
// the account may not write), the reason before the folder: a status bar shows the text's start.
[[noreturn]] void CannotWrite(const QString& folder, const QString& reason) {
    Fail(QStringLiteral("Nie można zapisać kopii bazy danych: %1 (folder „%2”).")
             .arg(reason, QDir::toNativeSeparators(QDir::cleanPath(folder))));
}

[[noreturn]] void CannotWrite(const QString& folder, int error) { CannotWrite(folder, forms::SystemReason(error)); }

// Creates an empty file with the source's permissions before SQLite writes into it, so a copy is
// never readable by more accounts than the database itself. 0, or the system's error number.
int CreateWithModeOf(const QString& sourcePath, const QString& path) {
    struct stat source {};
    if (::stat(QFile::encodeName(sourcePath).constData(), &source) != 0)
        return errno;
    const mode_t mode = source.st_mode & 0777;
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0700);
    if (fd < 0)
        return errno;
    const int changed = ::fchmod(fd, mode) == 0 ? 0 : errno;
    const int closed = ::close(fd) == 0 ? 0 : errno;
    return changed ? changed : closed;
}

// Why the engine failed to write the copy, as the system's error number; 0 when it does not say.
int WriteError(sqlite3* target, int rc) {
    switch (rc & 0xff) {
    case SQLITE_FULL:
        return ENOSPC;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        return target ? sqlite3_system_errno(target) : 0;
    default:
        return 0;
    }
}

// Whether another process holds a lock on the file, as SQLite does on a copy it is writing.
bool LockedElsewhere(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    const bool locked = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }
};

} // namespace

void BackupDatabase(const QString& sourcePath, const QString& targetPath, int lockWaitMs) {
    if (QFileInfo(sourcePath).isDir())
        Fail(QStringLiteral("Ścieżka bazy danych %1 wskazuje folder, a nie plik.").arg(sourcePath));
    if (!QFileInfo(sourcePath).isFile())
        Fail(QStringLiteral("Nie znaleziono pliku bazy danych: %1").arg(sourcePath));
    Connection source;
    Connection target;
    if (sqlite3_open_v2(sourcePath.toUtf8().constData(), &source.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        Fail(QStringLiteral("Nie można otworzyć bazy danych: %1").arg(sourcePath));
    sqlite3_busy_timeout(source.db, lockWaitMs);
    const QString folder = QFileInfo(targetPath).absolutePath();
    const QString partial = targetPath + QStringLiteral(".part");
    QFile::remove(partial);
    if (const int error = CreateWithModeOf(sourcePath, partial)) {
        QFile::remove(partial);
        CannotWrite(folder, error);
    }
    if (const int rc = sqlite3_open_v2(partial.toUtf8().constData(), &target.db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        rc != SQLITE_OK) {
        const int error = WriteError(target.db, rc);
        QFile::remove(partial);
        if (error)
            CannotWrite(folder, error);
        Fail(QStringLiteral("Nie można utworzyć pliku archiwum: %1").arg(targetPath));
    }
    sqlite3_backup* backup = sqlite3_backup_init(target.db, "main", source.db, "main");
    if (!backup)
        Fail(QStringLiteral("Nie można rozpocząć kopiowania bazy danych %1 (kod SQLite %2)")
                 .arg(sourcePath)
                 .arg(sqlite3_extended_errcode(target.db)));
    int rc = SQLITE_OK;
    // The busy timeout bounds each wait; a database still held after it (another program has it
    // exclusively) fails the copy instead of holding up the program.
    do {
        rc = sqlite3_backup_step(backup, -1);
    } while (rc == SQLITE_OK);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        const int error = WriteError(target.db, rc);
        sqlite3_close_v2(target.db);
        target.db = nullptr;
        QFile::remove(partial);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            Fail(QStringLiteral("Baza danych jest zajęta przez inny program: %1").arg(sourcePath));
        if (error)
            CannotWrite(folder, error);
        Fail(QStringLiteral("Kopiowanie bazy danych %1 nie powiodło się (kod SQLite %2)").arg(sourcePath).arg(rc));
    }
    sqlite3_close_v2(target.db);
    target.db = nullptr;
    // The finished copy takes its name only when complete, so no half archive is ever seen.
    QFile::remove(targetPath);
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(targetPath).constData()) != 0) {
        const int error = errno;
        QFile::remove(partial);
        CannotWrite(folder, error);
    }
}

void RemoveUnfinished(const QString& archiveFolder) {
    const QDateTime recent = QDateTime::currentDateTime().addSecs(-60);
    const QFileInfoList files = QDir(archiveFolder).entryInfoList(
        {QStringLiteral("*.part"), QStringLiteral("*.part-journal")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files)
        if (file.lastModified() < recent && !LockedElsewhere(file.absoluteFilePath()))
            QFile::remove(file.absoluteFilePath());
}

void MakeArchiveFolder(const QString& path) {
    if (QFileInfo(path).isDir())
        return;
    if (::mkdir(QFile::encodeName(path).constData(), 0770) != 0) {
        const int error = errno;
        // The name held by a file or a link to nothing is said so, not by the number.
        if (error == EEXIST)
            CannotWrite(path, forms::FolderNameTakenReason(path));
        // A folder above it missing too is made with it.
        if (error != ENOENT || !QDir().mkpath(path))
            CannotWrite(path, error);
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup);
}

QString ArchiveFileName(const QString& databasePath, const QDateTime& when) {
    const QFileInfo info(databasePath);
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("mdb") : info.suffix();
    return info.completeBaseName() + when.toString(QStringLiteral("'_'yyyyMMdd'_'HHmmss")) + QLatin1Char('.') + suffix;
}

} // namespace archive
