#include "platform/forms/QtUiSeam.h"
#include "support/ScopedEnv.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A desktop opener, first on the search path, that waits until the test lets it go (a file "go"
// in its folder), marks that it has run ("done") and ends with the given status.
void FakeOpener(const QTemporaryDir& bin, int status) {
    QFile::remove(bin.filePath(QStringLiteral("go")));
    QFile::remove(bin.filePath(QStringLiteral("done")));
    QFile script(bin.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write(QStringLiteral("#!/bin/sh\nwhile [ ! -e '%1' ]; do sleep 0.02; done\n: > '%2'\nexit %3\n")
                     .arg(bin.filePath(QStringLiteral("go")), bin.filePath(QStringLiteral("done")))
                     .arg(status)
                     .toUtf8());
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void LetGo(const QTemporaryDir& bin) {
    QFile go(bin.filePath(QStringLiteral("go")));
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
}

} // namespace

// The window does not wait for the opener: the call returns while the opener still runs, and the
// opener's verdict (its exit status) comes later; a missing file starts nothing.
TEST(OpenDocument, DoesNotWaitAndTellsTheOpenersFailureWhenItComes) {
    QTemporaryDir bin;
    QTemporaryDir files;
    const QString pdf = files.filePath(QStringLiteral("merwast.pdf"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ScopedEnv path("PATH", bin.path() + QStringLiteral(":/usr/bin:/bin"));
    forms::QtUiSeam seam;
    int failures = 0;
    const auto failed = [&failures] { ++failures; };

    FakeOpener(bin, 0);
    EXPECT_TRUE(seam.OpenDocument(pdf, failed)) << "returns while the opener waits";
    LetGo(bin);
    QTRY_VERIFY(QFile::exists(bin.filePath(QStringLiteral("done"))));

    FakeOpener(bin, 3); // xdg-open's status when no program is set for the file's type
    EXPECT_TRUE(seam.OpenDocument(pdf, failed));
    QCoreApplication::processEvents();
    EXPECT_EQ(failures, 0) << "nothing told before the opener ends";
    LetGo(bin);
    QTRY_COMPARE_WITH_TIMEOUT(failures, 1, 10000);

    EXPECT_FALSE(seam.OpenDocument(files.filePath(QStringLiteral("brak.pdf")), failed));
    QCoreApplication::processEvents();
    EXPECT_EQ(failures, 1);
}
