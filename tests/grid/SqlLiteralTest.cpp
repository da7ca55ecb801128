// The SQL literal of a cell by the DAO type of its column.

#include "grid/SqlLiteral.h"
#include "platform/dao/DaoTypes.h"
#include "platform/vb/VbError.h"

#include <QDateTime>
#include <gtest/gtest.h>

// Text doubles each single quote inside single quotes. Numbers written with a comma decimal and
// surrounding spaces come out with a dot. Booleans become True or False and dates go between #
// signs. Type 22 keeps only the time, and 23 keeps the date with hours and minutes.
TEST(SqlLiteral, WritesEachTypeAsJetReadsIt) {
    struct Case {
        int type;
        QVariant value;
        const char* literal;
    };
    const QDateTime when(QDate(2026, 12, 14), QTime(10, 30, 5));
    const Case cases[] = {
        {dao::dbText, QStringLiteral("O'Brien"), "'O''Brien'"},
        {dao::dbMemo, QStringLiteral("a ' b"), "'a '' b'"},
        {dao::dbLong, QStringLiteral("42"), "42"},
        {dao::dbDouble, QStringLiteral("12,5"), "12.5"},
        {dao::dbCurrency, QStringLiteral(" -0,75 "), "-0.75"},
        {dao::dbDouble, 2.25, "2.25"},
        {dao::dbInteger, 7, "7"},
        {dao::dbBoolean, true, "True"},
        {dao::dbBoolean, QStringLiteral("0"), "False"},
        {dao::dbDate, when, "#2026-12-14 10:30:05#"},
        {dao::dbDate, QStringLiteral("14.12.2026"), "#2026-12-14 00:00:00#"},
        {22, when, "#10:30:05#"},
        {23, when, "#2026-12-14 10:30#"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SqlLiteral(c.type, c.value), QString::fromUtf8(c.literal)) << c.literal;
}

TEST(SqlLiteral, RefusesWhatIsNoValueOfTheType) {
    struct Case {
        int type;
        const char* text;
    };
    const Case cases[] = {{dao::dbLong, "abc"},    {dao::dbDouble, "1; DELETE FROM TESTY"},
                          {dao::dbDouble, "1e5"},  {dao::dbDouble, "1,2,3"},
                          {dao::dbBoolean, "tak"}, {dao::dbDate, "jutro"},
                          {dao::dbDouble, ""}};
    // Each refusal must throw VbError number 3421: trailing SQL, an exponent, a second comma, an
    // unknown boolean word, a date word and empty text.
    for (const Case& c : cases) {
        try {
            SqlLiteral(c.type, QString::fromUtf8(c.text));
            ADD_FAILURE() << c.text;
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number(), 3421) << c.text;
        }
    }
}
