/*
 * Tests the start-up check modAktualizacje::CheckDBVersion against a SchemaFixture built at a
 * given schema level. A ScopedScriptedUi captures the messages the check would show. Each test
 * writes a stored version, runs the check, then compares its result, the captured texts and
 * styles, and the stored version or a full schema dump. The check returns true only when the
 * database is used as it stands. Updates, refusals and errors all return false.
 */
#include <gtest/gtest.h>


#include "SchemaFixture.h"
#include "schema/StoredQueries.h"
#include "support/ScriptedUiSeam.h"

namespace {

// The whole text is compared, so any change to the message wording breaks the first test.
const QString Newer = QStringLiteral("Baza jest nowsza niż program. Program kończy działanie.");

} // namespace

TEST(CheckDBVersion, EqualOrNewerVersionChangesNothing) {
    // Comma and dot both read as 1.46, which equals the fixture's level 146, so those cases pass.
    // "1,5" reads as 1.5, above 1.46, so it is refused as newer, like "2".
    const struct {
        const char* Stored;
        bool Result;
        const char* Message;
    } cases[] = {{"1,46", true, nullptr}, {"1.46", true, nullptr}, {"1,5", false, "newer"}, {"2", false, "newer"}};
    SchemaFixture f(146);
    for (const auto& c : cases) {
        // A new scripted UI per case keeps Messages down to that case's output.
        ScopedScriptedUi ui;
        f.SetStoredVersion(QString::fromLatin1(c.Stored));
        EXPECT_EQ(modAktualizacje::CheckDBVersion(f.Database, f.Workspace), c.Result) << c.Stored;
        EXPECT_EQ(ui->Texts(), c.Message ? QStringList{Newer} : QStringList()) << c.Stored;
        if (c.Message) {
            // The refusal uses style 0, while the error paths below use 16.
            EXPECT_EQ(ui->Messages[0].Style, 0);
        }
        // The stored text is left exactly as written: "1.46" is not rewritten to "1,46".
        EXPECT_EQ(f.StoredVersion(), QString::fromLatin1(c.Stored));
    }
}

TEST(CheckDBVersion, EmptyStaleEndsSilently) {
    ScopedScriptedUi ui;
    SchemaFixture f(146);
    f.Database->Execute(QStringLiteral("DELETE FROM STALE"), 128);
    // With no STALE row at all, the check returns false without showing any message.
    EXPECT_FALSE(modAktualizacje::CheckDBVersion(f.Database, f.Workspace));
    EXPECT_TRUE(ui->Messages.isEmpty());
    // No version row is inserted into the emptied STALE table.
    EXPECT_EQ(f.Scalar(QStringLiteral("SELECT Count(*) FROM STALE")).toInt(), 0);
    // Even on this path the check keeps the database it was given in UpgradeDatabase.
    EXPECT_EQ(modAktualizacje::UpgradeDatabase, f.Database);
}

TEST(CheckDBVersion, OnlyTheMissingStepsRun) {
    ScopedScriptedUi ui;
    SchemaFixture f(145);
    // Step 1.46 alone: the earlier ones would fail on their own tables.
    EXPECT_FALSE(modAktualizacje::CheckDBVersion(f.Database, f.Workspace));
    // From level 145 the check writes "1,46" after running its step.
    EXPECT_EQ(f.StoredVersion(), QStringLiteral("1,46"));
    EXPECT_EQ(ui->Messages.size(), 1);
    // A successful update still returns false and asks for a restart.
    EXPECT_TRUE(ui->Messages[0].Text.endsWith(QStringLiteral("1,46\r\n\r\nUruchom program ponownie")));
}

TEST(CheckDBVersion, NullVersionTakesTheErrorPath) {
    ScopedScriptedUi ui;
    SchemaFixture f(146);
    f.SetStoredVersion(QVariant());
    EXPECT_FALSE(modAktualizacje::CheckDBVersion(f.Database, f.Workspace));
    // A null version gives two messages: a style-16 report, then the fixed failure text.
    ASSERT_EQ(ui->Messages.size(), 2);
    EXPECT_EQ(ui->Messages[0].Style, 16);
    EXPECT_EQ(ui->Messages[1].Text, QStringLiteral("Błąd aktualizacji bazy. Program kończy działanie!"));
}

// An unreadable version over a current database must not let steps 1.20 and 1.21 put old texts back.
TEST(CheckDBVersion, UnreadableVersionOverNewerObjectsStopsWithoutChanges) {
    for (const char* stored : {"", "wersja 1,46", "1,1"}) {
        ScopedScriptedUi ui;
        SchemaFixture f(146);
        f.SetStoredVersion(QString::fromUtf8(stored));
        // The dump taken before the check covers both schema and rows, so any partial step would
        // show.
        const QStringList before = SchemaFixture::Dump(f.Database->Handle());
        EXPECT_FALSE(modAktualizacje::CheckDBVersion(f.Database, f.Workspace));
        ASSERT_EQ(ui->Messages.size(), 1) << stored;
        EXPECT_TRUE(ui->Messages[0].Text.contains(QStringLiteral("Aktualizacja nie została wykonana")));
        EXPECT_EQ(ui->Messages[0].Style, 16);
        EXPECT_EQ(SchemaFixture::Dump(f.Database->Handle()), before) << stored;
    }
}

// The same empty version that is refused over a current database runs every step over the base
// schema. The decision depends on what the file already holds.
TEST(CheckDBVersion, EmptyVersionOnABaseDatabaseRunsEveryStep) {
    ScopedScriptedUi ui;
    SchemaFixture f(100);
    f.SetStoredVersion(QString());
    EXPECT_FALSE(modAktualizacje::CheckDBVersion(f.Database, f.Workspace));
    EXPECT_EQ(f.StoredVersion(), QStringLiteral("1,46"));
}


// Step 1.21 run again over its own printout: the failing insert is ignored and the chain goes on.
TEST(CheckDBVersion, StepOneTwentyOneOverItsOwnPrintoutGoesOn) {
    ScopedScriptedUi ui;
    SchemaFixture f(121);
    // This title must survive step 1.21 being repeated.
    f.Database->Execute(QStringLiteral("UPDATE RAP_WYDRUKI_RAPORTOW SET raport_tytul = 'własny' WHERE raport_id = 1 "
                                       "AND wydruk_nr = 6"),
                        128);
    // Writing "1,2" as the version makes the chain start again below step 1.21.
    f.SetStoredVersion(QStringLiteral("1,2"));
    EXPECT_FALSE(modAktualizacje::CheckDBVersion(f.Database, f.Workspace));
    EXPECT_EQ(f.StoredVersion(), QStringLiteral("1,46"));
    // Exactly one row remains, so the repeated insert added no duplicate.
    EXPECT_EQ(f.Scalar(QStringLiteral("SELECT Count(*) FROM RAP_WYDRUKI_RAPORTOW WHERE raport_id = 1 AND wydruk_nr = 6"))
                  .toInt(),
              1);
    EXPECT_EQ(f.Scalar(QStringLiteral("SELECT raport_tytul FROM RAP_WYDRUKI_RAPORTOW WHERE raport_id = 1 AND "
                                      "wydruk_nr = 6")),
              QStringLiteral("własny"));
}
