/*
 * Tests MainModule::NextNumber against a one-table SQLite file made fresh for each test. SetUp
 * creates table N with a text number column and a date column, opens it as the program's main
 * database, and fixes the program clock, so a null date resolves to a known day. Store adds rows
 * through the same connection the function reads, and Next calls the function on N's columns with
 * a template, a date and an offset. TearDown drops the database and resets the clock, so no test
 * leaks state into the next.
 */
#include "deposits/NextNumber.h"
#include "frame/ProgramClock.h"
#include "frame/ProgramValues.h"
#include "platform/dao/SqliteConnection.h"
#include "platform/dao/SqliteWorkspace.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// A table of stored numbers with their dates, on a fresh file.
class NextNumberTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("numery.mdb"));
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
        // The table is created through the plain SQLite API and that handle is closed before the
        // workspace opens the file, so the program's connection finds the table already present.
        sqlite3_exec(raw, "CREATE TABLE N (id INTEGER PRIMARY KEY, numer TEXT(20), data DATETIME)", nullptr, nullptr,
                     nullptr);
        sqlite3_close(raw);
        ws = std::make_shared<dao::SqliteWorkspace>(QStringLiteral("Test"), QStringLiteral("QZVAdmin"));
        MainModule::dbMain = ws->OpenDatabase(path);
        // A fixed clock makes the null-date test below land on a known day, however the machine's
        // clock reads.
        ProgramClock::Set(QDateTime(QDate(2026, 6, 15), QTime(9, 0)));
    }
    void TearDown() override {
        MainModule::dbMain.reset();
        ProgramClock::Reset();
    }

    void Store(const QString& numer, const QString& data) {
        // Apostrophes in the number are doubled so that a value such as O'K-07 stays one quoted
        // literal; the date is written between # marks as a date literal.
        MainModule::dbMain->Execute(QStringLiteral("INSERT INTO N (numer, data) VALUES ('%1', #%2#)").arg(QString(numer).replace(u'\'', QStringLiteral("''")), data),
                                    128);
    }

    // The date defaults to the clock's day, and the offset is passed through unchanged; the offset
    // test shows how it adds to the counter.
    QString Next(const QString& templateText, QDate date = QDate(2026, 6, 15), int offset = 0) {
        return MainModule::NextNumber(QStringLiteral("N"), QStringLiteral("numer"), QStringLiteral("data"), templateText,
                                      date, offset);
    }

    QTemporaryDir dir;
    QString path;
    dao::WorkspacePtr ws;
};

// One row of the table-driven test: the numbers stored with their dates before the call, the
// template, the date the number is for, and the number expected.
struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> stored; // number, date
    const char* templateText;
    QDate date;
    const char* expected;
};

TEST_F(NextNumberTest, TemplatesAsTable) {
    const QDate june(2026, 6, 15);
    const std::vector<Case> cases = {
        {"nothing stored", {}, "NNNNN(R)/RRRR", june, "00001/2026"},
        {"yearly, highest of the year", {{"00041/2026", "2026-03-01"}, {"00007/2026", "2026-05-01"}}, "NNNNN(R)/RRRR", june,
         "00042/2026"},
        {"yearly restart", {{"00099/2025", "2025-12-31 23:00:00"}}, "NNNNN(R)/RRRR", QDate(2026, 1, 2), "00001/2026"},
        {"no mark continues across years", {{"0007/2025", "2025-12-31"}}, "NNNN/RRRR", QDate(2026, 1, 2), "0008/2026"},
        {"pattern over all periods", {{"26/05/117", "2026-05-20"}, {"25/11/090", "2025-11-02"}}, "RR/MM/NNN", june,
         "26/06/118"},
        {"monthly", {{"005/05/2026", "2026-05-20"}, {"002/06/2026", "2026-06-01"}}, "NNN(M)/MM/RRRR", june,
         "003/06/2026"},
        {"daily with times of day", {{"150626-04", "2026-06-15 17:45:00"}, {"140626-09", "2026-06-14 08:00:00"}},
         "DDMMRR-NN(D)", june, "150626-05"},
        {"leading digits only", {{"12A45", "2026-06-01"}}, "NNNNN(R)", june, "00013"},
        {"shorter than the position", {{"7", "2026-06-01"}}, "AB-NN(R)", june, "AB-01"},
        {"no counter", {{"KLIENT", "2026-06-01"}}, "KLIENT", june, "KLIENT"},
        {"date tokens without counter", {}, "K/RRRR/MM", june, "K/2026/06"},
        {"two digit run", {}, "RR-NN", QDate(2026, 1, 5), "26-01"},
        {"outgrows its run", {{"99", "2026-02-01"}}, "NN(R)", june, "100"},
        {"half to even", {{"1,5", "2026-02-01"}, {"0,5", "2026-02-01"}}, "NNN(R)", june, "003"},
        {"hand-typed number matches the pattern", {{"Z-0500", "2020-01-01"}, {"X-0900", "2020-01-01"}}, "Z-NNNN", june,
         "Z-0501"},
        {"wildcards in the literal text", {{"AXB1005", "2026-01-01"}, {"A_B#002", "2026-01-01"}}, "A_B#NNN", june,
         "A_B#003"},
        {"percent sign in the literal text", {{"50X907", "2026-01-01"}, {"50%002", "2026-01-01"}}, "50%NNN", june,
         "50%003"},
        {"empty template", {{"1", "2026-01-01"}}, "", june, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty table, so rows stored for one case never count toward the
        // next case's highest number.
        MainModule::dbMain->Execute(QStringLiteral("DELETE FROM N"), 128);
        for (const auto& [numer, data] : c.stored)
            Store(QString::fromUtf8(numer), QString::fromUtf8(data));
        EXPECT_EQ(Next(QString::fromUtf8(c.templateText), c.date), QString::fromUtf8(c.expected));
    }
}

TEST_F(NextNumberTest, NullDateBecomesTodayInTheCallersVariable) {
    // A default QDate is null; the call must fill the caller's variable with the clock's day, so
    // the date is taken by reference.
    QDate date;
    EXPECT_EQ(MainModule::NextNumber(QStringLiteral("N"), QStringLiteral("numer"), QStringLiteral("data"),
                                     QStringLiteral("NN/MM"), date),
              QStringLiteral("01/06"));
    EXPECT_EQ(date, QDate(2026, 6, 15));
}

TEST_F(NextNumberTest, OffsetAddsToTheCounter) {
    Store(QStringLiteral("0004/2026"), QStringLiteral("2026-02-01"));
    // With 4 as the highest stored counter the next number would be 5; an offset of 2 lifts it to
    // 7, padded to four digits.
    EXPECT_EQ(Next(QStringLiteral("NNNN(R)/RRRR"), QDate(2026, 6, 15), 2), QStringLiteral("0007/2026"));
}

TEST_F(NextNumberTest, ApostropheInTheTemplateStaysALiteral) {
    // Store doubles the quote for the insert, and the template's apostrophe must match it
    // literally for 07 to be found and raised to 08.
    Store(QStringLiteral("O'K-07"), QStringLiteral("2026-02-01"));
    EXPECT_EQ(Next(QStringLiteral("O'K-NN")), QStringLiteral("O'K-08"));
}

} // namespace
