#include "platform/forms/QtUiSeam.h"
#include "support/StandInOpener.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// The window does not wait for the opener: the call returns while the opener still runs, and the
// opener's verdict (its exit status) comes later; a missing file starts nothing.
TEST(OpenDocument, DoesNotWaitAndTellsTheOpenersFailureWhenItComes) {
    QTemporaryDir files;
    const QString pdf = files.filePath(QStringLiteral("merwast.pdf"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    forms::QtUiSeam seam;
    int failures = 0;
    const auto failed = [&failures] { ++failures; };

    {
        StandInOpener opener(0, false);
        EXPECT_TRUE(seam.OpenDocument(pdf, failed)) << "returns while the opener waits";
        opener.LetGo();
        QTRY_VERIFY(opener.Done());
    }

    StandInOpener opener(3, false); // xdg-open's status when no program is set for the file's type
    EXPECT_TRUE(seam.OpenDocument(pdf, failed));
    QCoreApplication::processEvents();
    EXPECT_EQ(failures, 0) << "nothing told before the opener ends";
    opener.LetGo();
    QTRY_COMPARE_WITH_TIMEOUT(failures, 1, 10000);

    EXPECT_FALSE(seam.OpenDocument(files.filePath(QStringLiteral("brak.pdf")), failed));
    QCoreApplication::processEvents();
    EXPECT_EQ(failures, 1);
}
