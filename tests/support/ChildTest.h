#pragma once

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace testsupport {

// Runs one test of this test program in a process of its own, as another workstation's program,
// with the given variables added to its environment, and waits for it to end; it must pass. The
// arguments go to the child's application ("-platform minimal": a platform whose drags run). A
// launcher, when given, is the command the child runs under (its first word the program).
inline void RunChildTest(const QString& test, const QList<QPair<QString, QString>>& variables,
                         const QStringList& arguments = {}, const QStringList& launcher = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : variables)
        env.insert(name, value);
    // The child runs its one test whatever shard this run is.
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    QProcess child;
    child.setProcessEnvironment(env);
    const QStringList command = launcher + QStringList{QCoreApplication::applicationFilePath(),
                                                       QStringLiteral("--gtest_filter=") + test} + arguments;
    child.start(command.first(), command.mid(1));
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
}

} // namespace testsupport
