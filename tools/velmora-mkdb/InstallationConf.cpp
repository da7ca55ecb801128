/*
 * Writes velmora.conf as one INI section holding the two passwords, using POSIX calls so that the
 * mode is set on the open descriptor; a failure of open, fchmod, any write or close ends in one
 * vb::VbError naming the path.
 */
#include "InstallationConf.h"

#include "platform/vb/VbError.h"

#include <QByteArray>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void WriteInstallationConf(const QString& path, const QString& workgroupPassword, const QString& archivePassword) {
    const QByteArray text = QStringLiteral("[Installation]\nWorkgroupPassword=%1\nArchivePassword=%2\n")
                                .arg(workgroupPassword, archivePassword)
                                .toUtf8();
    // Created with mode 0600 before anything is written, so the passwords are never readable by others.
    const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // The mode given to open applies only when the file is created, and an existing file truncated
    // by O_TRUNC keeps its old mode until fchmod sets 0600.
    bool ok = fd >= 0 && ::fchmod(fd, 0600) == 0;
    qsizetype written = 0;
    // A short write continues from where it stopped; a return of 0 or -1 ends the loop as a
    // failure.
    while (ok && written < text.size()) {
        const ssize_t n = ::write(fd, text.constData() + written, static_cast<size_t>(text.size() - written));
        ok = n > 0;
        written += ok ? n : 0;
    }
    if (fd >= 0)
        ok = ::close(fd) == 0 && ok;
    if (!ok)
        throw vb::VbError(75, QStringLiteral("velmora-mkdb"), QStringLiteral("Nie można zapisać pliku ") + path);
}
