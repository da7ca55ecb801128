/*
 * Checks FilterCriterion with no database, purely as text. The tests cover how an operator is
 * pulled off typed text, what condition each typed text yields for a column type and a given
 * "today", which hours throw vb::VbError, how quotes and odd numbers stay inside one literal, and
 * how value-list labels map to stored values. Condition takes the typed text, column name,
 * optional type number, matching type and today, and returns the condition string.
 * ValueListCondition also reports whether a label or yes/no word matched.
 */
#include "filters/FilterCriterion.h"

#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

namespace {

using FilterCriterion::Condition;

// These are the DAO field type numbers for text, double, boolean and date.
constexpr int Text = 10, Number = 7, YesNo = 1, Date = 8;

struct Case {
    const char* typed;
    const char* column;
    std::optional<int> type;
    QDate today;
    const char* expected;
};

// ExtractOperator returns the operator padded with spaces and strips operator characters from the
// text wherever they occur. So "a=b" leaves "ab", and "<=1<=2" leaves "12".
TEST(FilterCriterionTest, ExtractOperator) {
    const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
        {"<5", " < ", "5"}, {">=5", " >= ", "5"}, {"<>x", " <> ", "x"}, {"=abc", " = ", "abc"}, {"a=b", " = ", "ab"},
        {"<=1<=2", " <= ", "12"}};
    for (const auto& [typed, op, rest] : cases) {
        QString text = QString::fromUtf8(typed);
        EXPECT_EQ(FilterCriterion::ExtractOperator(text).toStdString(), op) << typed;
        EXPECT_EQ(text.toStdString(), rest) << typed;
    }
}

// One table covers every column type. Worked cases: from the 13th, "Tydzień" spans Monday the 7th
// to the 13th, and "+/- 7 dni" spans the 6th to the 20th. "8" becomes the hour 08:00, while "24"
// is not an hour and falls back to a text comparison. A missing type with "5" gives an unquoted
// number.
TEST(FilterCriterionTest, ConditionsAsTable) {
    const QDate sunday(2026, 12, 13), january(2027, 1, 20);
    const std::vector<Case> cases = {
        // Only a list's handler leaves an empty criterion here (an empty box gives no condition before).
        {"", "data", Date, sunday, "data = ''"},
        {"", "ilosc", Number, sunday, "ilosc = ''"},
        {"", "nazwa", Text, sunday, "nazwa like ''"},
        {"abc", "nazwa", Text, sunday, "nazwa like '*abc*'"},
        {"abc*", "nazwa", Text, sunday, "nazwa like 'abc*'"},
        {"=abc", "nazwa", Text, sunday, "nazwa like '*abc*'"},
        {"<>abc", "nazwa", Text, sunday, "nazwa <> '*abc*'"},
        {">b", "nazwa", Text, sunday, "nazwa > '*b*'"},
        {"O'Brien", "nazwa", Text, sunday, "nazwa like '*O''Brien*'"},
        {"a[1]#", "nazwa", Text, sunday, "nazwa like '*a[[]1][#]*'"},
        {"tak", "nazwa", Text, sunday, "nazwa like '*tak*'"},
        {">=12,5", "ilosc", Number, sunday, "ilosc >= 12.5"},
        {"abc", "ilosc", Number, sunday, "ilosc = 'abc'"},
        {"<x", "ilosc", Number, sunday, "ilosc < 'x'"},
        {"TAK", "aktywny", YesNo, sunday, "aktywny <> 0"},
        {"tak", "aktywny", YesNo, sunday, "aktywny <> 0"},
        {"nie", "aktywny", YesNo, sunday, " ( aktywny = 0 or aktywny IS NULL ) "},
        {"5", "ilosc", std::nullopt, sunday, "ilosc = 5"},
        {"dziś", "data", Date, sunday, "data = #2026-12-13#"},
        {"Dziś", "data", Date, sunday, "data = #2026-12-13#"},
        {"Tydzień", "data", Date, sunday, "data >= #2026-12-07# AND data <= #2026-12-13#"},
        {"miesiąc", "data", Date, sunday, "data >= #2026-12-01# AND data <= #2026-12-31#"},
        {"miesiąc poprzedni", "data", Date, january, "data >= #2026-12-01# AND data <= #2026-12-31#"},
        {"+/- 7 dni", "data", Date, sunday, "data >= #2026-12-06# AND data <= #2026-12-20#"},
        {"rok", "data", Date, sunday, "data >= #2026-01-01# AND data <= #2026-12-31#"},
        {">2026-01-31", "data", Date, sunday, "data > #2026-01-31#"},
        {"14.12.2026", "data", Date, sunday, "data = #2026-12-14#"},
        {"12:30", "data", Date, sunday, "data = #12:30#"},
        {"8", "data", Date, sunday, "data = #08:00#"},
        {"24", "data", Date, sunday, "data = '24'"},
        {"od 2026-01-01 do 2026-01-31", "data", Date, sunday, "data >= #2026-01-01# AND data <= #2026-01-31#"},
        {"od 8:00 do 16:00", "data", Date, sunday, "data >= #08:00# AND data <= #16:00#"},
        {"od 8 do 16", "data", Date, sunday, "data >= #08:00# AND data <= #16:00#"},
        {"do 2026-01-31", "data", Date, sunday, "data <= #2026-01-31#"},
        {"abc", "data", Date, sunday, "data = 'abc'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(Condition(QString::fromUtf8(c.typed), QString::fromUtf8(c.column), c.type, 1, c.today).toStdString(),
                  c.expected);
    }
}

// An hour past 23 ("od 25", "do 30") or a decimal hour ("8,5") throws a VbError instead of
// yielding a condition.
TEST(FilterCriterionTest, BadHoursThrow) {
    for (const char* typed : {"od 25", "8,5", "do 30"}) {
        SCOPED_TRACE(typed);
        EXPECT_THROW(Condition(QString::fromUtf8(typed), QStringLiteral("data"), Date, 1, QDate(2026, 12, 13)), vb::VbError);
    }
}

// Typed text never leaves its literal: the statement keeps its shape.
TEST(FilterCriterionTest, HostileInputStaysALiteral) {
    // For a number column, text that is not a plain number ("1e9", "12 345", "(5)") is quoted
    // whole. Its apostrophes are doubled, so it stays one literal. For a text column, "%" and "_"
    // pass into the like pattern unchanged.
    const QDate today(2026, 12, 13);
    const std::vector<std::tuple<const char*, int, const char*>> cases = {
        {"'; DROP TABLE KLIENCI; --", Text, "nazwa like '*''; DROP TABLE KLIENCI; --*'"},
        {"'; DROP TABLE KLIENCI; --", Number, "nazwa = '''; DROP TABLE KLIENCI; --'"},
        {"1e9", Number, "nazwa = '1e9'"},
        {"12 345", Number, "nazwa = '12 345'"},
        {"(5)", Number, "nazwa = '(5)'"},
        {"50%", Text, "nazwa like '*50%*'"},
        {"a_b", Text, "nazwa like '*a_b*'"},
    };
    for (const auto& [typed, type, expected] : cases) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(Condition(QString::fromUtf8(typed), QStringLiteral("nazwa"), type, 1, today).toStdString(), expected);
    }
}

// Labels match exactly and by case, and the item's value goes into the condition. A text value is
// quoted with its apostrophe doubled. The yes/no words still work on a value-list column and count
// as matched. When nothing fits, the condition is empty and matched stays false.
TEST(FilterCriterionTest, ValueLists) {
    const QList<FilterCriterion::ValueListItem> kody = {{1, QStringLiteral("Zimowe")}, {2, QStringLiteral("Letnie")}};
    const QList<FilterCriterion::ValueListItem> teksty = {{QStringLiteral("O'K"), QStringLiteral("Dobrze")}};
    const std::vector<std::tuple<const char*, QList<FilterCriterion::ValueListItem>, const char*, bool>> cases = {
        {"Zimowe", kody, "kod = 1", true},
        {"Letnie", kody, "kod = 2", true},
        {"zimowe", kody, "", false},
        {"TAK", kody, "kod <> 0", true},
        {"Nie", kody, " ( kod = 0 or kod IS NULL ) ", true},
        {"Dobrze", teksty, "kod = 'O''K'", true},
    };
    for (const auto& [typed, items, expected, found] : cases) {
        SCOPED_TRACE(typed);
        bool matched = false;
        EXPECT_EQ(FilterCriterion::ValueListCondition(QString::fromUtf8(typed), QStringLiteral("kod"), items, matched)
                      .toStdString(),
                  expected);
        EXPECT_EQ(matched, found);
    }
}

} // namespace
