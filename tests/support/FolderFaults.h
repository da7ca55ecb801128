#pragma once

#include "support/ChildTest.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// A folder the program cannot write into, for real, met by one test of the test program run in a
// process of its own: RunChildTestWithFault runs it, the child calls MeetFolderFault first and
// tells its result back with TellParent, which the parent reads.
namespace testsupport {

enum class FolderFault {
    // A small file system of the child's own over the folder, filled to its last byte. The child has
    // user and mount namespaces of its own: it needs no rights on the machine, and the mount goes
    // with it.
    DiskFull,
    // The folder belongs to another account and is open to it for reading only. As root, whose
    // rights pass over permissions, the owner is an account the child's user namespace does not map,
    // over whose files its root has no such rights.
    NotWritable,
};

// The command that gives a child namespaces of its own; empty when the machine allows none.
inline QStringList OwnNamespaces() {
    static const QStringList command = [] {
        const QStringList unshare{QStringLiteral("unshare"), QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                                  QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private")};
        QProcess probe;
        probe.start(unshare.first(), unshare.mid(1) + QStringList{QStringLiteral("true")});
        const bool works =
            probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
        return works ? unshare : QStringList();
    }();
    return command;
}

// Runs `test` of this program in a child that meets `folder` with the fault and reads back what it
// told. False when this machine cannot make the fault (the caller skips the case).
inline bool RunChildTestWithFault(FolderFault fault, const QString& folder, const QString& test,
                                  QList<QPair<QString, QString>> variables, QString& told) {
    const bool root = ::geteuid() == 0;
    const bool ownNamespaces = fault == FolderFault::DiskFull || (fault == FolderFault::NotWritable && root);
    if (ownNamespaces && OwnNamespaces().isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(folder);
    if (fault == FolderFault::NotWritable) {
        constexpr uid_t Unmapped = 54321;
        EXPECT_EQ(root ? ::chown(path.constData(), Unmapped, Unmapped) : 0, 0) << std::strerror(errno);
        EXPECT_EQ(::chmod(path.constData(), root ? 0755 : 0555), 0) << std::strerror(errno);
    }
    const QString result = folder + QStringLiteral(".wynik");
    QFile::remove(result);
    variables.append({QStringLiteral("VELMORA_FAULT_RESULT"), result});
    if (fault == FolderFault::DiskFull)
        variables.append({QStringLiteral("VELMORA_FULL_DISK"), folder});
    RunChildTest(test, variables, {}, ownNamespaces ? OwnNamespaces() : QStringList());
    // The folder as it was, for the test's own removal.
    if (fault == FolderFault::NotWritable) {
        EXPECT_EQ(root ? ::chown(path.constData(), 0, 0) : 0, 0);
        ::chmod(path.constData(), 0770);
    }
    QFile file(result);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "the child told nothing";
    told = QString::fromUtf8(file.readAll());
    return true;
}

// Runs `test` once for each fault on a fresh, empty `folder` and hands `check` the fault's reason
// in the program's words and what the child told; checks the folder holds nothing after. The test
// is skipped at the end for a fault this machine cannot make.
inline void ForEachFolderFault(const QString& folder, const QString& test,
                               const QList<QPair<QString, QString>>& variables,
                               const std::function<void(const QString& reason, const QString& told)>& check) {
    const struct {
        const char* name;
        FolderFault fault;
        const char* reason;
    } cases[] = {
        {"a full disk", FolderFault::DiskFull, "brak miejsca na dysku"},
        {"a folder not writable", FolderFault::NotWritable, "brak uprawnień do zapisu"},
    };
    QStringList skipped;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        QString told;
        if (!RunChildTestWithFault(c.fault, folder, test, variables, told)) {
            skipped << QString::fromLatin1(c.name);
            continue;
        }
        check(QString::fromUtf8(c.reason), told);
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    if (!skipped.isEmpty())
        GTEST_SKIP() << "this machine gives no process namespaces of its own: " << skipped.join(u',').toStdString();
}

// True in a child of RunChildTestWithFault, after the fault is made; false elsewhere (the test
// then skips).
inline bool MeetFolderFault() {
    if (!qEnvironmentVariableIsSet("VELMORA_FAULT_RESULT"))
        return false;
    const QString full = qEnvironmentVariable("VELMORA_FULL_DISK");
    if (full.isEmpty())
        return true;
    const QByteArray path = QFile::encodeName(full);
    EXPECT_EQ(::mount("tmpfs", path.constData(), "tmpfs", 0, "size=64k,mode=0770"), 0) << std::strerror(errno);
    const int fd = ::open((path + "/wypelnienie").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    EXPECT_GE(fd, 0) << std::strerror(errno);
    const QByteArray block(4096, 'x');
    while (fd >= 0 && ::write(fd, block.constData(), block.size()) > 0) {
    }
    EXPECT_EQ(errno, ENOSPC);
    if (fd >= 0)
        ::close(fd);
    return true;
}

// The child's result, for the parent to read.
inline void TellParent(const QString& text) {
    QFile file(qEnvironmentVariable("VELMORA_FAULT_RESULT"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

} // namespace testsupport
