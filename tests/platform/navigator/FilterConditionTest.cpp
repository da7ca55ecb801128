/*
 * Checks that FilterCondition turns a field name and typed text into a SQL condition that holds
 * the value only as a literal of its type. Text that is no value of the type, or a name that would
 * break out of its brackets, throws vb::VbError. Build joins the items with AND and asks a
 * callback for each field's type code.
 */
#include "platform/navigator/FilterCondition.h"

#include "platform/vb/VbError.h"

#include <QDateTime>
#include <gtest/gtest.h>

using navigator::FilterCondition;
using navigator::FilterItem;

// Quotes in the text are doubled, so even the second case stays one LIKE literal. A comma decimal
// becomes a dot, and day.month.year becomes #year-month-day#.
TEST(FilterConditionTest, TypedValuesBecomeLiteralsOnly) {
    const struct {
        FilterItem item;
        int type;
        const char* sql;
    } cases[] = {
        {{"nazwa", "O'Brien"}, 10, "[nazwa] LIKE 'O''Brien*'"},
        {{"nazwa", "x' OR 1=1 --"}, 12, "[nazwa] LIKE 'x'' OR 1=1 --*'"},
        {{"cena", "12,5"}, 7, "[cena] = 12.5"},
        {{"klient_id", "17"}, 4, "[klient_id] = 17"},
        {{"data", "14.12.2026"}, 8, "[data] = #2026-12-14#"},
        {{"aktywny", "Tak"}, 1, "[aktywny] = -1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilterCondition::ItemCondition(c.item, c.type), c.sql);
}

TEST(FilterConditionTest, RefusesWhatIsNoValueOfTheType) {
    EXPECT_THROW(FilterCondition::ItemCondition({"klient_id", "1 OR 1=1"}, 4), vb::VbError);
    EXPECT_THROW(FilterCondition::ItemCondition({"data", "jutro"}, 8), vb::VbError);
    EXPECT_THROW(FilterCondition::Identifier("a] OR [b"), vb::VbError);
}

TEST(FilterConditionTest, ItemsJoinWithAnd) {
    const QList<FilterItem> items{{"nazwa", "A"}, {"klient_id", "3"}};
    const QString sql =
        FilterCondition::Build(items, [](const QString& name) { return name == QLatin1String("nazwa") ? 10 : 4; });
    EXPECT_EQ(sql, "[nazwa] LIKE 'A*' AND [klient_id] = 3");
    EXPECT_TRUE(FilterCondition::Build(QList<FilterItem>{}, [](const QString&) { return 10; }).isEmpty());
}
