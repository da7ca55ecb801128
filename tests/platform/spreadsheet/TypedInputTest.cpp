/*
 * Checks that ReadTypedInput turns Polish-style typed text into a number with the display format
 * it implies, and otherwise returns Text or Empty. Each table row pairs an input with its expected
 * Value and ImpliedFormat, and an empty format means a plain number.
 */
#include "platform/spreadsheet/TypedInput.h"

#include <QDate>
#include <gtest/gtest.h>

using spreadsheet::ReadTypedInput;
using spreadsheet::TypedInput;

namespace {

// Gives the serial day count from 30 December 1899, which is the base the expected dates use, so
// Day(1899, 12, 31) is 1.
double Day(int y, int m, int d) { return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); }

} // namespace

TEST(TypedInput, NumbersDatesAndTimesAsPolishInput) {
    struct Case {
        const char* text;
        double value;
        const char* format;
    };
    // Times are fractions of a day, so "14:30" is 14.5 / 24 (about 0.604), added to the day number
    // when a date comes first. Percentages are divided by 100, so "12,50%" is 0.125.
    const Case cases[] = {
        {"12,5", 12.5, ""},
        {" -7 ", -7, ""},
        {"+3", 3, ""},
        {",5", 0.5, ""},
        {"1 234,50", 1234.5, ""},
        {"1\u00A0234\u00A0567", 1234567, ""},
        {"1,5E3", 1500, ""},
        {"12,50%", 0.125, "0.00%"},
        {"5 %", 0.05, "0%"},
        {"1\u00A0234,50 zł", 1234.5, "#,##0.00\\ \"zł\""},
        {"-3,00 ZŁ", -3, "#,##0.00\\ \"zł\""},
        {"14.12.2026", Day(2026, 12, 14), "dd.mm.yyyy"},
        {"2026-12-14", Day(2026, 12, 14), "dd.mm.yyyy"},
        {"1.3.26", Day(2026, 3, 1), "dd.mm.yyyy"},
        {"14.12.2026 14:30", Day(2026, 12, 14) + 14.5 / 24, "dd.mm.yyyy hh:mm"},
        {"14:30", 14.5 / 24, "hh:mm"},
        {"8:00:30", (8 * 3600 + 30) / 86400.0, "hh:mm:ss"},
    };
    for (const Case& c : cases) {
        const TypedInput input = ReadTypedInput(QString::fromUtf8(c.text));
        EXPECT_EQ(input.kind, TypedInput::Number) << c.text;
        EXPECT_DOUBLE_EQ(input.Value, c.value) << c.text;
        EXPECT_EQ(input.ImpliedFormat, QString::fromUtf8(c.format)) << c.text;
    }
}

// Formulas, references, names, a dot as the decimal mark, and malformed numbers, dates and times
// stay Text. Only missing or all-blank input is Empty.
TEST(TypedInput, EverythingElseStaysText) {
    for (const char* text : {"=SUM(A1)", "+A1", "-B2", "@adres", "Kowalski", "12.5", "1 23", "12,5,1", "00-950",
                             "31.02.2026", "1.1.1900", "25:00", "14:3", "1e", "zł", "%", "12 zł 5"})
        EXPECT_EQ(ReadTypedInput(QString::fromUtf8(text)).kind, TypedInput::Text) << text;
    EXPECT_EQ(ReadTypedInput(QString()).kind, TypedInput::Empty);
    EXPECT_EQ(ReadTypedInput(QStringLiteral("  ")).kind, TypedInput::Empty);
}
