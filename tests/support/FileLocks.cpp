/*
 * Reads Linux's /proc to learn two things about another process: whether it holds a POSIX lock on
 * a file, matched by device and inode in /proc/locks, and which files below a folder it still has
 * open after their removal, found through the links in /proc/<pid>/fd. Unreadable entries give
 * false or are skipped.
 */
#include "support/FileLocks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

bool FileLocks::Held(qint64 pid, const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    // "1: POSIX  ADVISORY  READ 1234 fe:00:10952945 1073741826 1073742335"; waiters are marked "->".
    const QString file = QStringLiteral("%1:%2:%3")
                             .arg(major(info.st_dev), 2, 16, QLatin1Char('0'))
                             .arg(minor(info.st_dev), 2, 16, QLatin1Char('0'))
                             .arg(info.st_ino);
    QFile table(QStringLiteral("/proc/locks"));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QStringList lines = QString::fromLatin1(table.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A waiter's line has "->" as its second word, so only granted locks match.
        if (words.size() >= 6 && words[1] == QLatin1String("POSIX") && words[4] == QString::number(pid) &&
            words[5] == file)
            return true;
    }
    return false;
}

QStringList FileLocks::DeletedOpenFiles(qint64 pid, const QString& folder) {
    QStringList deleted;
    // Canonical, since link targets are resolved paths; the slash keeps a sibling folder sharing
    // the prefix out.
    const QString base = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char link[4096];
        const ssize_t length = ::readlink(QFile::encodeName(fds.filePath(fd)).constData(), link, sizeof link);
        if (length <= 0)
            continue;
        // readlink does not end the text with a zero, so its length bounds it.
        const QString target = QFile::decodeName(QByteArray(link, length));
        // The kernel adds " (deleted)" to a removed file's target.
        if (target.startsWith(base) && target.endsWith(QLatin1String(" (deleted)")))
            deleted << target;
    }
    return deleted;
}
