/*
 * Runs conditions from FilterCriterion::Condition on real rows and checks which ones they select.
 * A literal "%" or "_", a doubled apostrophe, a decimal comma, yes/no words and date words must
 * each find exactly the expected rows. SetUp writes table F with the raw sqlite3 API into a fresh
 * temporary file, closes it, and then opens the same file through dao::SqliteWorkspace. Ids runs a
 * condition through that DAO database and joins the matching ids in ascending order. Today is
 * passed in as a fixed Sunday, so the date cases do not depend on the real clock.
 */
#include "filters/FilterCriterion.h"

#include "platform/dao/Recordset.h"
#include "platform/dao/SqliteWorkspace.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The conditions run on rows: literal "%" and "_", quotes, numbers and dates find what they say.
class FilterCriterionOnRowsTest : public ::testing::Test {
protected:
    // The temporary directory must exist before a path inside it is made.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("f.mdb"));
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
        // Yes/no values are stored as -1 and 0, with one NULL. Dates are stored as text, and row 4
        // holds only the time 12:30 on the zero day.
        sqlite3_exec(raw,
                     "CREATE TABLE F (id INTEGER PRIMARY KEY, nazwa TEXT(40), ilosc DOUBLE, aktywny BOOLEAN, data DATETIME);"
                     "INSERT INTO F VALUES (1, '50%', 12.5, -1, '2026-12-13 00:00:00');"
                     "INSERT INTO F VALUES (2, '500', 3, 0, '2026-12-07 00:00:00');"
                     "INSERT INTO F VALUES (3, 'a_b', 12.4, NULL, '2026-11-30 00:00:00');"
                     "INSERT INTO F VALUES (4, 'axb', 20, -1, '1899-12-30 12:30:00');"
                     "INSERT INTO F VALUES (5, 'O''Brien', NULL, 0, NULL);",
                     nullptr, nullptr, nullptr);
        // The raw handle is closed before the DAO workspace opens the same file.
        sqlite3_close(raw);
        ws = std::make_shared<dao::SqliteWorkspace>(QStringLiteral("Test"), QStringLiteral("QZVAdmin"));
        db = ws->OpenDatabase(path);
    }

    QString Ids(const QString& condition) {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT id FROM F WHERE ") + condition + QStringLiteral(" ORDER BY id"),
                                    dao::dbOpenSnapshot);
        QStringList ids;
        for (; !rs->EOF_(); rs->MoveNext())
            ids << rs->Fields(0).Value().toString();
        return ids.join(u',');
    }

    QTemporaryDir dir;
    dao::WorkspacePtr ws;
    dao::DatabasePtr db;
};

TEST_F(FilterCriterionOnRowsTest, ConditionsFindTheirRows) {
    const QDate sunday(2026, 12, 13);
    const std::vector<std::tuple<const char*, const char*, int, const char*>> cases = {
        {"50%", "nazwa", 10, "1"},
        {"a_b", "nazwa", 10, "3"},
        {"O'Brien", "nazwa", 10, "5"},
        {"'; DROP TABLE F; --", "nazwa", 10, ""},
        {"'; DROP TABLE F; --", "ilosc", 7, ""},
        {">=12,5", "ilosc", 7, "1,4"},
        {"tak", "aktywny", 1, "1,4"},
        {"nie", "aktywny", 1, "2,3,5"},
        {"Tydzień", "data", 8, "1,2"},
        {"12:30", "data", 8, "4"},
    };
    // The type numbers are 10 for text, 7 for number, 1 for yes/no and 8 for date. Matching type 1
    // is passed to every case. The condition itself is printed on failure.
    for (const auto& [typed, column, type, ids] : cases) {
        SCOPED_TRACE(typed);
        const QString condition =
            FilterCriterion::Condition(QString::fromUtf8(typed), QString::fromUtf8(column), type, 1, sunday);
        EXPECT_EQ(Ids(condition).toStdString(), ids) << condition.toStdString();
    }
    // All five rows are still there, so no typed text ran as a statement against F.
    EXPECT_EQ(Ids(QStringLiteral("1 = 1")).toStdString(), "1,2,3,4,5");
}

} // namespace
