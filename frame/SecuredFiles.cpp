#include "frame/SecuredFiles.h"

#include "frame/MainModule.h"
#include "platform/dao/DBEngine.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace SecuredFiles {

namespace {

const QString Source = QStringLiteral("frmMain");
const char* const SideFiles[] = {"-wal", "-shm", "-journal"};

[[noreturn]] void FileError(int number, const QString& text) { throw vb::VbError(number, Source, text); }

void Rename(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        FileError(75, QStringLiteral("Nie można przenieść pliku '%1' do '%2': %3")
                          .arg(from, to, QString::fromLocal8Bit(std::strerror(errno))));
}

} // namespace

Paths For(const QString& databasePath) {
    Paths p;
    p.Database = QDir::cleanPath(QString(databasePath).replace(QLatin1Char('\\'), QLatin1Char('/')));
    p.Folder = QFileInfo(p.Database).absolutePath();
    p.Prepared = p.Folder + QStringLiteral("/merwast_zab.mdb");
    p.Copy = p.Folder + QStringLiteral("/merwast_zab.kopia.mdb");
    p.ArchiveFolder = p.Folder + QStringLiteral("/skarbol");
    return p;
}

QString ArchiveName(const Paths& paths, const QDateTime& now) {
    return paths.ArchiveFolder + QStringLiteral("/merwast_bezzab") + now.toString(QStringLiteral("yyyyMMddHHmmss")) +
           QStringLiteral(".mdb");
}

void RemoveCopy(const Paths& paths) {
    QFile::remove(paths.Copy);
    for (const char* side : SideFiles)
        QFile::remove(paths.Copy + QLatin1String(side));
}

void MakeCopy(const Paths& paths) {
    RemoveCopy(paths);
    QFile prepared(paths.Prepared);
    if (!prepared.copy(paths.Copy))
        FileError(75, QStringLiteral("Nie można skopiować pliku '%1': %2").arg(paths.Prepared, prepared.errorString()));
}

void CheckClosed(const QString& path) {
    {
        const dao::WorkspacePtr workspace =
            dao::DBEngine::CreateWorkspace(QStringLiteral("mrw2"), MainModule::DbUser(), MainModule::DbPassword());
        // Held by another connection: 3045. Closing the only connection moves the log into the file.
        workspace->OpenDatabase(path, true)->Close();
        workspace->Close();
    }
    for (const char* side : SideFiles)
        if (QFileInfo::exists(path + QLatin1String(side)))
            FileError(70, QStringLiteral("Plik '%1' jest nadal używany.").arg(path));
}

void Swap(const Paths& paths, const QString& archive) {
    if (QFileInfo::exists(archive))
        FileError(58, QStringLiteral("Plik '%1' już istnieje.").arg(archive));
    Rename(paths.Database, archive);
    try {
        Rename(paths.Copy, paths.Database);
    } catch (...) {
        if (!QFileInfo::exists(paths.Database))
            std::rename(QFile::encodeName(archive).constData(), QFile::encodeName(paths.Database).constData());
        throw;
    }
}

} // namespace SecuredFiles
