#include "platform/forms/SystemReason.h"

#include <cerrno>

namespace forms {

QString SystemReason(int errorNumber) {
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("brak miejsca na dysku");
    case EACCES:
    case EPERM:
        return QStringLiteral("brak uprawnień do zapisu");
    case EROFS:
        return QStringLiteral("dysk jest tylko do odczytu");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("folder nie istnieje");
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
        return QStringLiteral("błąd systemu nr %1").arg(errorNumber);
    }
}

QString OpenDatabaseReason() { return QStringLiteral("to plik bazy danych, z którą pracuje program"); }

QString OpenDatabaseFolderReason() { return QStringLiteral("są w nim pliki bazy danych, z którą pracuje program"); }

QString DatabaseNameReason() {
    return QStringLiteral("w tym folderze to nazwa pliku bazy danych, z którą pracuje program");
}

} // namespace forms
