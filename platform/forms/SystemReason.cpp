/*
 * Turns error numbers and database conflicts into short Polish reasons for the person; numbers not
 * listed fall back to a text carrying the number.
 */
#include "platform/forms/SystemReason.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

namespace forms {

QString SystemReason(int errorNumber) {
    switch (errorNumber) {
    case ENOSPC:
    // A full quota reads to the person as a full disk.
    case EDQUOT:
        return QStringLiteral("brak miejsca na dysku");
    case EACCES:
    case EPERM:
        return QStringLiteral("brak uprawnień do zapisu");
    case EROFS:
        return QStringLiteral("dysk jest tylko do odczytu");
    case ENOENT:
        return QStringLiteral("folder nie istnieje");
    case ENOTDIR:
    // EEXIST shares the file-in-the-way text, which FolderNameTakenReason gives for a name held by
    // a file.
    case EEXIST:
        return QStringLiteral("pod nazwą folderu jest plik");
    case EISDIR:
        return QStringLiteral("pod tą nazwą jest folder");
    case ENAMETOOLONG:
        return QStringLiteral("nazwa pliku jest za długa");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("plik jest używany");
    case EIO:
        return QStringLiteral("błąd wejścia/wyjścia dysku");
    default:
        // Any number not listed keeps its value in the text, so it can still be looked up.
        return QStringLiteral("błąd systemu nr %1").arg(errorNumber);
    }
}

QString FolderNameTakenReason(const QString& path) {
    // A link is followed by every other test; one that leads nowhere is neither file nor folder.
    const QFileInfo name(QDir::cleanPath(path));
    if (name.isSymLink() && !name.exists())
        return QStringLiteral("pod nazwą folderu jest łącze do miejsca, którego nie ma");
    return SystemReason(EEXIST);
}

QString OpenDatabaseReason() { return QStringLiteral("to plik bazy danych, z którą pracuje program"); }

QString OpenDatabaseFolderReason() { return QStringLiteral("są w nim pliki bazy danych, z którą pracuje program"); }

QString DatabaseNameReason() {
    return QStringLiteral("w tym folderze to nazwa pliku bazy danych, z którą pracuje program");
}

} // namespace forms
