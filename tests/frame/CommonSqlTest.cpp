/*
 * Checks the SQL helpers in basCommon with table-driven cases. They cover date and time literals
 * built from dates, texts and day numbers, quote escaping, lenient number parsing, rounding, LIKE
 * patterns, and putting a condition into SELECT statements. Several helpers write the converted
 * value back into a non-const variable passed to them, so the tests also check what that variable
 * holds afterwards. A value that cannot become a date must raise error 13 as a vb::VbError and
 * leave the variable as it was.
 */
#include "frame/basCommon.h"

#include <QDateTime>
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

using namespace basCommon;

namespace {

// Goes through fromUtf8 so the Polish texts reach the helpers with their non-ASCII characters
// intact.
QVariant Text(const char* text) {
    return QVariant(QString::fromUtf8(text));
}

} // namespace

TEST(CommonSql, DateLiterals) {
    struct Case {
        const char* name;
        QVariant value;
        const char* date;
        const char* time;
        const char* dateTime;
        const char* hourMinute;
    };
    // Day numbers count from 1899-12-30, which is also the date a time-only text gets: 46370 is
    // 2026-12-14, and the fraction is the time of day, so .75 gives 18:00 and 1/3 gives 08:00. For
    // -1.5 the day is one before the base and the half day still reads as 12:00. The date-and-time
    // form drops seconds, so 23:59:58 shows as 23:59. The two-digit year 29 reads as 2029, and
    // year 999 is padded to four digits.
    const Case cases[] = {
        {"date and time", QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7)), "#2026-12-14#", "#09:05:07#",
         "#2026-12-14 09:05#", "#09:05#"},
        {"date alone", QDate(2026, 1, 2), "#2026-01-02#", "#00:00:00#", "#2026-01-02 00:00#", "#00:00#"},
        {"Polish text", Text("14.12.2026"), "#2026-12-14#", "#00:00:00#", "#2026-12-14 00:00#", "#00:00#"},
        {"Polish text with time", Text(" 4.3.2026 10:30 "), "#2026-03-04#", "#10:30:00#",
         "#2026-03-04 10:30#", "#10:30#"},
        {"text with seconds", Text("14.12.2026 23:59:58"), "#2026-12-14#", "#23:59:58#", "#2026-12-14 23:59#",
         "#23:59#"},
        {"two-digit year", Text("01.02.29"), "#2029-02-01#", "#00:00:00#", "#2029-02-01 00:00#", "#00:00#"},
        {"ISO text", Text("2026-12-14"), "#2026-12-14#", "#00:00:00#", "#2026-12-14 00:00#", "#00:00#"},
        {"time text", Text("7:45"), "#1899-12-30#", "#07:45:00#", "#1899-12-30 07:45#", "#07:45#"},
        {"day number", 46370, "#2026-12-14#", "#00:00:00#", "#2026-12-14 00:00#", "#00:00#"},
        {"fraction is the time", 46370.75, "#2026-12-14#", "#18:00:00#", "#2026-12-14 18:00#", "#18:00#"},
        {"a third of a day", 1.0 / 3.0, "#1899-12-30#", "#08:00:00#", "#1899-12-30 08:00#", "#08:00#"},
        {"negative number", -1.5, "#1899-12-29#", "#12:00:00#", "#1899-12-29 12:00#", "#12:00#"},
        {"early year", QDate(999, 3, 1), "#0999-03-01#", "#00:00:00#", "#0999-03-01 00:00#", "#00:00#"},
    };
    // SqlDateTime and SqlDateTimeValue must give the same text for every case, and SqlHourMinute
    // with false keeps the hash-delimited colon form.
    for (const Case& c : cases) {
        EXPECT_EQ(SqlDate(c.value), QString::fromLatin1(c.date)) << c.name;
        EXPECT_EQ(SqlTime(c.value), QString::fromLatin1(c.time)) << c.name;
        EXPECT_EQ(SqlDateTime(c.value), QString::fromLatin1(c.dateTime)) << c.name;
        EXPECT_EQ(SqlDateTimeValue(c.value), QString::fromLatin1(c.dateTime)) << c.name;
        EXPECT_EQ(SqlHourMinute(c.value, false), QString::fromLatin1(c.hourMinute)) << c.name;
    }
}

// The true flag swaps the hashes for double quotes in SqlDateQuoted, and in SqlHourMinute it gives
// bare HHmm digits, so 08:05 becomes 0805.
TEST(CommonSql, FlagForms) {
    const QVariant value = QDateTime(QDate(2026, 12, 14), QTime(8, 5));
    EXPECT_EQ(SqlDateQuoted(value, false), QStringLiteral("#2026-12-14#"));
    EXPECT_EQ(SqlDateQuoted(value, true), QStringLiteral("\"2026-12-14\""));
    EXPECT_EQ(SqlHourMinute(value, true), QStringLiteral("0805"));
}

// A text or number that converts is written back as a QDateTime, time included, so 46370.5 becomes
// 2026-12-14 12:00 even when the call only formats a date or an hour.
TEST(CommonSql, TheCallersVariableReceivesTheDate) {
    QVariant text = Text("14.12.2026 10:30");
    EXPECT_EQ(SqlDate(text), QStringLiteral("#2026-12-14#"));
    EXPECT_EQ(text, QVariant(QDateTime(QDate(2026, 12, 14), QTime(10, 30))));
    QVariant number = 46370.5;
    SqlHourMinute(number, false);
    EXPECT_EQ(number, QVariant(QDateTime(QDate(2026, 12, 14), QTime(12, 0))));
    QVariant date = QDate(2026, 12, 14);
    SqlDateTime(date);
    EXPECT_EQ(date, QVariant(QDate(2026, 12, 14))); // already a date: left as it is
}

// The set covers null and empty input, an impossible 31 February, years 1 and 99, hour 25, a comma
// number that ParseNumber would accept, and a list.
TEST(CommonSql, AValueThatIsNoDateIsATypeMismatch) {
    const QVariant values[] = {QVariant(),
                               Text(""),
                               Text("abc"),
                               Text("31.02.2026"),
                               Text("01.01.0001"),
                               Text("0099-12-31"),
                               Text("14.12.2026 25:00"),
                               Text("12,5"),
                               QVariant(QStringList{QStringLiteral("x")})};
    for (const QVariant& v : values) {
        QVariant copy = v;
        // Runs on a copy so the value after the failed conversion can be compared with the
        // original.
        EXPECT_EQ(ErrorOf([&] { SqlDate(copy); }), 13) << v.toString().toStdString();
        EXPECT_EQ(copy, v) << "the variable stays as it was";
    }
    // FAIL() is reached only if SqlTime returns instead of throwing; the thrown VbError carries
    // the Polish description of the error.
    try {
        SqlTime(Text("jutro"));
        FAIL();
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Description(), QStringLiteral("Niezgodność typów"));
    }
}

// Only single quotes are doubled; double quotes pass through, and a null string stays null.
TEST(CommonSql, EscapeQuotes) {
    EXPECT_EQ(SqlEscapeQuotes(QStringLiteral("it'")), QStringLiteral("it''"));
    EXPECT_EQ(SqlEscapeQuotes(QStringLiteral("O'Neil's \"x\"")), QStringLiteral("O''Neil''s \"x\""));
    EXPECT_EQ(SqlEscapeQuotes(QString()), QString());
}

TEST(CommonSql, ParseNumber) {
    struct Case {
        const char* text;
        bool round;
        double expected;
    };
    // A comma or a dot marks the decimals, blanks and whitespace are skipped, and reading stops at
    // the first character that does not fit, so 1,234,5 gives 1.234 and 7 kg gives 7. E and D both
    // start an exponent, &H and &o read hex and octal, and text with no number gives 0. With round
    // set, the result is rounded to two places, as 3,146 gives 3.15.
    const Case cases[] = {
        {"12,5", false, 12.5},    {"1,234,5", false, 1.234}, {"", false, 0},        {"abc", false, 0},
        {"7 kg", false, 7},       {"3,146", true, 3.15},     {"-2,5", false, -2.5}, {"1 2 3", false, 123},
        {"\t+4.5\n", false, 4.5}, {"1e3", false, 1000},      {"2D2", false, 200},   {"5e", false, 5},
        {"&HFF", false, 255},     {"&o17", false, 15},       {"&Hzz", false, 0},    {".5", false, 0.5},
        {"1.2.3", false, 1.2},    {"-", false, 0},           {"QZVNull", false, 0}, {"2,675", true, 2.68},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ParseNumber(QString::fromUtf8(c.text), c.round), c.expected) << c.text;
    // An exponent out of range is not turned into infinity; it raises error 6.
    EXPECT_EQ(ErrorOf([] { ParseNumber(QStringLiteral("1e999")); }), 6);
}

TEST(CommonSql, RoundTo) {
    struct Case {
        double value;
        int digits;
        double expected;
    };
    // Halves round away from zero, and 1.005 to two digits gives 1.01 even though its binary value
    // lies just below the half.
    const Case cases[] = {
        {2.5, 0, 3},      {-2.5, 0, -3},       {3.4999, 0, 3}, {0.125, 2, 0.13}, {-0.125, 2, -0.13},
        {1.005, 2, 1.01}, {123.456, 1, 123.5}, {-0.001, 2, 0}, {7, 3, 7},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundTo(c.value, static_cast<qint16>(c.digits)), c.expected)
            << c.value << " " << c.digits;
    // A negative value that rounds to zero must come back as positive zero, which EXPECT_DOUBLE_EQ
    // cannot tell apart from -0.
    EXPECT_FALSE(std::signbit(RoundTo(-0.001, 2)));
}

TEST(CommonSql, MakeLikePattern) {
    struct Case {
        const char* text;
        bool noEscape;
        int mode;
        const char* expected;
    };
    // Mode 1 puts * on both sides, mode 0 only after, mode 2 neither, and text already holding *
    // is kept as the pattern. #, ? and [ are wrapped in brackets unless noEscape is set, and empty
    // text stays empty in every mode.
    const Case cases[] = {
        {"ab", false, 1, "*ab*"},     {"a*b", false, 1, "a*b"},   {"50#", false, 1, "*50[#]*"},
        {"[x]", false, 1, "*[[]x]*"}, {"a?", false, 1, "*a[?]*"}, {"ab", false, 0, "ab*"},
        {"a*", false, 0, "a*"},       {"a#", false, 2, "a[#]"},   {"50#", true, 1, "*50#*"},
        {"", false, 0, ""},           {"", false, 1, ""},         {"", false, 2, ""},
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.text);
        const QString pattern = MakeLikePattern(text, c.noEscape, static_cast<qint16>(c.mode));
        EXPECT_EQ(pattern, QString::fromUtf8(c.expected)) << c.text << " mode " << c.mode;
        // MakeLikePattern also writes the pattern back into its text argument.
        EXPECT_EQ(text, pattern) << "the caller's text holds the pattern";
    }
}

TEST(CommonSql, AddWhere) {
    struct Case {
        const char* statement;
        const char* condition;
        const char* expected;
    };
    // The condition goes first after an existing WHERE, joined by AND, or becomes a new WHERE
    // placed before ORDER BY. The result ends with a space, and a blank condition only trims the
    // statement.
    const Case cases[] = {
        {"SELECT * FROM T", "a=1", "SELECT * FROM T WHERE a=1 "},
        {"SELECT * FROM T WHERE b=2", "a=1", "SELECT * FROM T WHERE a=1 AND b=2 "},
        {"SELECT * FROM T ORDER BY c", "a=1", "SELECT * FROM T WHERE a=1  ORDER BY c"},
        {"SELECT * FROM T WHERE b=2 order by c", "a=1", "SELECT * FROM T WHERE a=1 AND b=2  order by c"},
        {"  SELECT * FROM T  ", "   ", "SELECT * FROM T"},
        {"SELECT * FROM T", "", "SELECT * FROM T"},
        {"SELECT * FROM T where b=2", "a=1", "SELECT * FROM T where b=2 "},
        {"SELECT * FROM T WHERE x IN (SELECT y FROM U WHERE z=1)", "a=1",
         "SELECT * FROM T WHERE a=1 AND x IN (SELECT y FROM U WHERE a=1 AND z=1) "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddWhere(QString::fromUtf8(c.statement), QString::fromUtf8(c.condition)),
                  QString::fromUtf8(c.expected))
            << c.statement;
}

TEST(CommonSql, AddWhereToUnion) {
    struct Case {
        const char* statement;
        const char* condition;
        const char* expected;
    };
    // Each SELECT joined by UNION ALL, in either letter case, gets the condition by the same rule
    // as AddWhere, and ORDER BY stays after the last branch.
    const Case cases[] = {
        {"SELECT x FROM A UNION ALL SELECT x FROM B", "k=1",
         "SELECT x FROM A WHERE k=1 UNION ALL SELECT x FROM B WHERE k=1 "},
        {"SELECT x FROM A WHERE y=2 union all SELECT x FROM B UNION ALL SELECT x FROM C ORDER BY x", "k=1",
         "SELECT x FROM A WHERE k=1 AND y=2 union all SELECT x FROM B WHERE k=1 UNION ALL SELECT x FROM C "
         "WHERE k=1  "
         "ORDER BY x"},
        {"SELECT x FROM A", "k=1", "SELECT x FROM A WHERE k=1 "},
        {" SELECT x FROM A UNION ALL SELECT x FROM B ", " ", "SELECT x FROM A UNION ALL SELECT x FROM B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddWhereToUnion(QString::fromUtf8(c.statement), QString::fromUtf8(c.condition)),
                  QString::fromUtf8(c.expected))
            << c.statement;
}
