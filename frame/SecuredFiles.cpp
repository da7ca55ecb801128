/*
 * Carries out the file steps of the secured conversion in the database's own folder: a prepared
 * file, a working copy, a ready copy and an archive folder, all named by For. MakeCopy copies the
 * prepared file to the working copy, and CheckClosed makes sure no other connection holds a file.
 * Swap renames the working copy to the ready name, keeps the original under an archive name, then
 * renames the ready copy over the database, syncing the folder between steps. At start,
 * WholeDatabaseInsteadOf picks the newest whole candidate and RemoveLeftovers clears what a
 * finished swap left behind. AtStep is told each stage by name.
 */
#include "frame/SecuredFiles.h"

#include "frame/MainModule.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/QuickCheck.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SecuredFiles {

namespace {

const QString Source = QStringLiteral("frmMain");
// Suffixes of files that can lie beside a database: each is removed along with it, and CheckClosed
// treats one that is still present as a sign of use.
const char* const SideFiles[] = {"-wal", "-shm", "-journal"};

[[noreturn]] void FileError(int number, const QString& text) { throw vb::VbError(number, Source, text); }

// Reads errno as it stands, so it must be called before anything else can change it; KeepArchive
// saves the reason before it removes the part file.
QString SystemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

void Step(const char* name) {
    if (AtStep())
        AtStep()(QString::fromUtf8(name));
}

void Rename(const QString& from, const QString& to) {
    // On POSIX, rename replaces an existing target in one step, so Swap's final rename never
    // leaves the database name missing.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        FileError(75, QStringLiteral("Nie można przenieść pliku '%1' do '%2': %3").arg(from, to, SystemReason()));
}

// Flushes a file's data, or a folder's names, to the disk, so that a power loss keeps what a
// rename or a link has just done.
void Sync(const QString& path, bool folder) {
    const int fd = ::open(QFile::encodeName(path).constData(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    // A path that cannot be opened is passed over without an error, and the fsync result is not
    // checked.
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The database under its archive name, the database itself staying in place.
void KeepArchive(const QString& database, const QString& archive) {
    // An existing archive is refused outright, so an earlier archive is not replaced.
    if (QFileInfo::exists(archive))
        FileError(58, QStringLiteral("Plik '%1' już istnieje.").arg(archive));
    // A hard link gives the archive name to the same file without copying any data; once Swap
    // renames the ready copy over the database, the archive name alone keeps the old file.
    if (::link(QFile::encodeName(database).constData(), QFile::encodeName(archive).constData()) == 0)
        return;
    // Without hard links: a copy, named only once it is complete and on the disk.
    const QString part = archive + QStringLiteral(".part");
    // Removed first because QFile::copy does not overwrite an existing target.
    QFile::remove(part);
    QFile original(database);
    if (!original.copy(part)) {
        QFile::remove(part);
        FileError(75, QStringLiteral("Nie można skopiować pliku '%1' do '%2'.").arg(database, archive));
    }
    Sync(part, false);
    // link will not replace a file that has appeared under the archive name; rename is the
    // fallback where links fail. Either way the part name is removed afterwards, as it is then a
    // spare name or already gone.
    if (::link(QFile::encodeName(part).constData(), QFile::encodeName(archive).constData()) != 0 &&
        std::rename(QFile::encodeName(part).constData(), QFile::encodeName(archive).constData()) != 0) {
        const QString reason = SystemReason();
        QFile::remove(part);
        FileError(75, QStringLiteral("Nie można utworzyć pliku '%1': %2").arg(archive, reason));
    }
    QFile::remove(part);
}

// The newest file that opens as a database and passes the quick check: a copy cut short or
// damaged is never offered as whole, however new.
std::optional<QFileInfo> NewestWhole(QFileInfoList files) {
    // Newest first by modification time. The sort is stable, so on equal times the ready copy,
    // listed first, comes ahead of the archives.
    std::stable_sort(files.begin(), files.end(),
                     [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() > b.lastModified(); });
    // Stops at the first file that passes, so older files are never opened.
    for (const QFileInfo& file : files)
        if (file.isFile() && dao::PassesQuickCheck(file.absoluteFilePath()))
            return file;
    return std::nullopt;
}

void RemoveWithSideFiles(const QString& path) {
    QFile::remove(path);
    for (const char* side : SideFiles)
        QFile::remove(path + QLatin1String(side));
}

bool SameFile(const QString& a, const QString& b) {
    struct stat first {};
    struct stat second {};
    // Same device and inode means one file under two names, as a hard link made by KeepArchive
    // gives; a failed stat gives false.
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

} // namespace

std::function<void(const QString&)>& AtStep() {
    static std::function<void(const QString&)> hook;
    return hook;
}

Paths For(const QString& databasePath) {
    Paths p;
    // Backslashes become slashes before cleaning: "dane\\x\\..\\baza.mdb" gives "dane/baza.mdb".
    p.Database = QDir::cleanPath(QString(databasePath).replace(QLatin1Char('\\'), QLatin1Char('/')));
    p.Folder = QFileInfo(p.Database).absolutePath();
    p.Prepared = p.Folder + QStringLiteral("/merwast_zab.mdb");
    p.Copy = p.Folder + QStringLiteral("/merwast_zab.kopia.mdb");
    p.Ready = p.Folder + QStringLiteral("/merwast_zab.gotowa.mdb");
    p.ArchiveFolder = p.Folder + QStringLiteral("/skarbol");
    return p;
}

QString ArchiveName(const Paths& paths, const QDateTime& now) {
    // The stamp has 14 digits, which the \d{14} in WholeDatabaseInsteadOf's pattern expects; two
    // archives within the same second would get the same name, which KeepArchive refuses.
    return paths.ArchiveFolder + QStringLiteral("/merwast_bezzab") + now.toString(QStringLiteral("yyyyMMddHHmmss")) +
           QStringLiteral(".mdb");
}

void RemoveCopy(const Paths& paths) {
    RemoveWithSideFiles(paths.Copy);
    RemoveWithSideFiles(paths.Ready);
}

void MakeCopy(const Paths& paths) {
    Step("przed kopią");
    // Leftovers of an earlier run are removed first, since QFile::copy does not overwrite.
    RemoveCopy(paths);
    QFile prepared(paths.Prepared);
    if (!prepared.copy(paths.Copy))
        FileError(75, QStringLiteral("Nie można skopiować pliku '%1': %2").arg(paths.Prepared, prepared.errorString()));
    Step("po kopii");
}

void CheckClosed(const QString& path) {
    {
        const dao::WorkspacePtr workspace =
            dao::DBEngine::CreateWorkspace(QStringLiteral("mrw2"), MainModule::DbUser(), MainModule::DbPassword());
        // Held by another connection: 3045. Closing the only connection moves the log into the file.
        workspace->OpenDatabase(path, true)->Close();
        // Closed inside the block so the workspace is released before the side files are checked.
        workspace->Close();
    }
    // A side file still there after the only connection has closed means another connection holds
    // the database.
    for (const char* side : SideFiles)
        if (QFileInfo::exists(path + QLatin1String(side)))
            FileError(70, QStringLiteral("Plik '%1' jest nadal używany.").arg(path));
}

void Swap(const Paths& paths, const QString& archive) {
    Step("przed oznaczeniem kopii");
    // Synced before the rename, so the ready name only ever names data already on the disk.
    Sync(paths.Copy, false);
    Rename(paths.Copy, paths.Ready);
    Sync(paths.Folder, true);
    Step("przed archiwum");
    // The archive is made before the swap, while the database still stays in place under its own
    // name.
    KeepArchive(paths.Database, archive);
    Sync(paths.ArchiveFolder, true);
    Step("przed zamianą");
    try {
        Rename(paths.Ready, paths.Database);
    } catch (...) {
        // The original stays in use: an archive that is the same file would follow its changes.
        QFile::remove(archive);
        throw;
    }
    Sync(paths.Folder, true);
    Step("po zamianie");
}

std::optional<QFileInfo> WholeDatabaseInsteadOf(const QString& databasePath) {
    const Paths paths = For(databasePath);
    // The ready copy is a candidate even when it does not exist; NewestWhole skips anything that
    // is not a file.
    QFileInfoList candidates{QFileInfo(paths.Ready)};
    // The conversion's archives and the automatic archiving's copies of this database.
    const QFileInfo database(paths.Database);
    // Matches "merwast_bezzab" plus 14 digits and ".mdb", or the database's base name followed by
    // "_", 8 digits, "_", 6 digits and its suffix, with "mdb" when it has none; case is ignored.
    const QRegularExpression archived(
        QStringLiteral("^(merwast_bezzab\\d{14}\\.mdb|%1_\\d{8}_\\d{6}\\.%2)$")
            .arg(QRegularExpression::escape(database.completeBaseName()),
                 QRegularExpression::escape(database.suffix().isEmpty() ? QStringLiteral("mdb") : database.suffix())),
        QRegularExpression::CaseInsensitiveOption);
    for (const QFileInfo& file : QDir(paths.ArchiveFolder).entryInfoList(QDir::Files))
        if (archived.match(file.fileName()).hasMatch())
            candidates.append(file);
    return NewestWhole(candidates);
}

void RemoveLeftovers(const QString& databasePath) {
    const Paths paths = For(databasePath);
    // With no database file nothing is removed, so the ready copy and the archives stay available
    // to WholeDatabaseInsteadOf.
    if (!QFileInfo(paths.Database).isFile())
        return;
    RemoveWithSideFiles(paths.Ready);
    // Only archive entries that are the database itself under another name are removed; real
    // copies stay.
    for (const QFileInfo& file : QDir(paths.ArchiveFolder).entryInfoList(QDir::Files))
        if (SameFile(file.absoluteFilePath(), paths.Database))
            QFile::remove(file.absoluteFilePath());
}

} // namespace SecuredFiles
