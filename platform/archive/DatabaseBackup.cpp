#include "platform/archive/DatabaseBackup.h"

#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace archive {

namespace {

const int ArchiveErrorNumber = 75; // "Path/File access error", as the runtime numbers it

[[noreturn]] void Fail(const QString& text) { throw vb::VbError(ArchiveErrorNumber, QStringLiteral("QZVArch"), text); }

// Creates an empty file with the source's permissions before SQLite writes into it, so a copy is
// never readable by more accounts than the database itself.
bool CreateWithModeOf(const QString& sourcePath, const QString& path) {
    struct stat source {};
    if (::stat(QFile::encodeName(sourcePath).constData(), &source) != 0)
        return false;
    const mode_t mode = source.st_mode & 0777;
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0700);
    if (fd < 0)
        return false;
    const bool ok = ::fchmod(fd, mode) == 0;
    return ::close(fd) == 0 && ok;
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
    const QString partial = targetPath + QStringLiteral(".part");
    QFile::remove(partial);
    if (!CreateWithModeOf(sourcePath, partial))
        Fail(QStringLiteral("Nie można utworzyć pliku archiwum: %1").arg(targetPath));
    if (sqlite3_open_v2(partial.toUtf8().constData(), &target.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        Fail(QStringLiteral("Nie można utworzyć pliku archiwum: %1").arg(targetPath));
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
        const QString message = rc == SQLITE_BUSY || rc == SQLITE_LOCKED
                                    ? QStringLiteral("Baza danych jest zajęta przez inny program: %1").arg(sourcePath)
                                    : QStringLiteral("Kopiowanie bazy danych %1 nie powiodło się (kod SQLite %2)")
                                          .arg(sourcePath)
                                          .arg(rc);
        sqlite3_close_v2(target.db);
        target.db = nullptr;
        QFile::remove(partial);
        Fail(message);
    }
    sqlite3_close_v2(target.db);
    target.db = nullptr;
    // The finished copy takes its name only when complete, so no half archive is ever seen.
    QFile::remove(targetPath);
    if (!QFile::rename(partial, targetPath)) {
        QFile::remove(partial);
        Fail(QStringLiteral("Nie można utworzyć pliku archiwum: %1").arg(targetPath));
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
    QDir().mkpath(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup);
}

QString ArchiveFileName(const QString& databasePath, const QDateTime& when) {
    const QFileInfo info(databasePath);
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("mdb") : info.suffix();
    return info.completeBaseName() + when.toString(QStringLiteral("'_'yyyyMMdd'_'HHmmss")) + QLatin1Char('.') + suffix;
}

} // namespace archive
