#pragma once

#include <QString>
#include <QStringList>

// What the kernel says of a process and a file: the POSIX locks it holds on the file (the lock
// table, /proc/locks) and the files it still has open after they were removed.
class FileLocks {
public:
    // Whether the process holds any POSIX lock on the file.
    static bool Held(qint64 pid, const QString& path);
    // The process's open files below the folder that no longer have a name.
    static QStringList DeletedOpenFiles(qint64 pid, const QString& folder);
};
