/*
 * Archives the database behind a named ODBC data source from a command line. RunArchiverProgram
 * joins the arguments into the name and calls ArchiveDataSource. That reads the database path from
 * the data source's registry entry through DataSourceDatabasePath, prepares the "skarbol" folder
 * beside the database and copies into it. A thrown VbError becomes exit code 1 and a message.
 */
#include "platform/archive/ArchiverProgram.h"

#include "platform/archive/DatabaseBackup.h"
#include "platform/registry/Registry.h"
#include "platform/vb/VbError.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

using namespace registry;

namespace archive {

namespace {

const int NoDataSourceError = 53; // "File not found", as the runtime numbers it

QString RegistryText(HKEY key, const QString& valueName) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    // A first query with no buffer learns only the type and the byte size; anything but non-empty
    // REG_SZ text counts as no value.
    if (RegQueryValueEx(key, valueName, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ || size == 0)
        return QString();
    QByteArray data(static_cast<qsizetype>(size), '\0');
    if (RegQueryValueEx(key, valueName, &type, data.data(), &size) != ERROR_SUCCESS)
        return QString();
    // The stored bytes end with a terminating NUL, which is cut off, with anything after it,
    // before the UTF-8 decoding.
    const qsizetype nul = data.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? data : data.left(nul));
}

} // namespace

QString DataSourceDatabasePath(const QString& dsn) {
    if (dsn.isEmpty())
        return QString();
    HKEY key = 0;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\ODBC\\ODBC.INI\\") + dsn, 0, KEY_QUERY_VALUE, &key)
        != ERROR_SUCCESS)
        return QString();
    QString path = RegistryText(key, QStringLiteral("DBQ"));
    RegCloseKey(key);
    // Turning the separators lets QFileInfo find the folder: D:\dane\baza.mdb becomes
    // D:/dane/baza.mdb, whose folder is D:/dane.
    return path.replace(QLatin1Char('\\'), QLatin1Char('/')).trimmed();
}

QString ArchiveDataSource(const QString& dsn) {
    const QString database = DataSourceDatabasePath(dsn);
    if (database.isEmpty())
        throw vb::VbError(NoDataSourceError, QStringLiteral("Skarbol"),
                          QStringLiteral("Brak wpisu bazy danych w źródle danych ODBC: %1").arg(dsn));
    const QDir folder = QFileInfo(database).dir();
    const QString archiveFolder = folder.filePath(QStringLiteral("skarbol"));
    MakeArchiveFolder(archiveFolder);
    RemoveUnfinished(archiveFolder);
    const QString target =
        QDir(archiveFolder).filePath(ArchiveFileName(database, QDateTime::currentDateTime()));
    // Started by hand: a commit in progress elsewhere is waited for a little.
    BackupDatabase(database, target, 5000);
    return target;
}

ArchiverResult RunArchiverProgram(const QStringList& arguments) {
    // A name with blanks may arrive split by whoever started us; its parts make up the one name.
    const QString dsn = arguments.join(QLatin1Char(' ')).trimmed();
    ArchiverResult result;
    if (dsn.isEmpty()) {
        result = {2, QStringLiteral("Nie podano nazwy źródła danych ODBC.")};
    } else {
        try {
            const QString archive = ArchiveDataSource(dsn);
            return {0, QStringLiteral("Kopia bazy danych została zapisana w pliku:\n") + archive};
        } catch (const vb::VbError& e) {
            result = {1, QStringLiteral("Nie udało się wykonać kopii bazy danych.\n") + e.Description()};
        }
    }
    // Only failures reach here, because success returns at once, so nothing is written to the
    // standard error for it.
    std::fprintf(stderr, "Skarbol: %s\n", result.Message.toUtf8().constData());
    return result;
}

} // namespace archive
