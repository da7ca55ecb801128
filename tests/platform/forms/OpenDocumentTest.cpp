#include "platform/forms/QtUiSeam.h"
#include "support/ScopedEnv.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A desktop opener that ends with the given status, first on the search path.
void FakeOpener(const QTemporaryDir& bin, int status) {
    QFile script(bin.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write(QStringLiteral("#!/bin/sh\nexit %1\n").arg(status).toUtf8());
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

// The opener's status tells whether a program took the file; a missing file starts nothing.
TEST(OpenDocument, FailsWhenNoProgramTakesTheFileOrTheFileIsMissing) {
    QTemporaryDir bin;
    QTemporaryDir files;
    const QString pdf = files.filePath(QStringLiteral("merwast.pdf"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ScopedEnv path("PATH", bin.path() + QStringLiteral(":/usr/bin:/bin"));
    forms::QtUiSeam seam;

    FakeOpener(bin, 3); // xdg-open's status when no program is set for the file's type
    EXPECT_FALSE(seam.OpenDocument(pdf));
    FakeOpener(bin, 0);
    EXPECT_TRUE(seam.OpenDocument(pdf));
    EXPECT_FALSE(seam.OpenDocument(files.filePath(QStringLiteral("brak.pdf"))));
}
