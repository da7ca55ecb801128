/*
 * Writes a shell script named xdg-open into a temporary folder placed first on PATH. The script
 * polls every 0.02 seconds for a file "go", then creates "done" and exits with the given status.
 */
#include "support/StandInOpener.h"

#include <QFile>
#include <gtest/gtest.h>

StandInOpener::StandInOpener(int status, bool letGo)
    : path_("PATH", bin_.path() + QStringLiteral(":/usr/bin:/bin")) {
    QFile script(File("xdg-open"));
    EXPECT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write(QStringLiteral("#!/bin/sh\nwhile [ ! -e '%1' ]; do sleep 0.02; done\n: > '%2'\nexit %3\n")
                     .arg(File("go"), File("done"))
                     .arg(status)
                     .toUtf8());
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (letGo)
        LetGo();
}

// Opening the file for writing creates "go", which stays, so openers started later pass at once.
void StandInOpener::LetGo() {
    QFile go(File("go"));
    EXPECT_TRUE(go.open(QIODevice::WriteOnly));
}

bool StandInOpener::Done() const { return QFile::exists(File("done")); }

QString StandInOpener::File(const char* name) const { return bin_.filePath(QString::fromLatin1(name)); }
