/*
 * Checks the in-memory row model. A row's field collection keeps fields in the order they were
 * added and finds them by 1-based position or by name in any case. Unknown keys, bad positions and
 * duplicate names are reported as numbered errors and leave the collection unchanged. CopyRow must
 * build new fields instead of sharing them, the null marker must match only as exact text, and a
 * keyed CValue collection must answer by key in any case.
 */
#include "grid/CValue.h"
#include "grid/CopyRow.h"
#include "grid/NullMarker.h"

#include <QStringList>
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

namespace {

// Builds a field without a name; the collection's Add later gives it the key as its Name, as the
// first test checks.
CFieldPtr Field(const QVariant& value, qint32 type = 0, bool required = false) {
    auto f = std::make_shared<CField>();
    f->Value = value;
    f->DBType = type;
    f->Required = required;
    return f;
}

QStringList Names(const CFields& fields) {
    QStringList names;
    for (const CFieldPtr& f : fields)
        names << f->Name;
    return names;
}

} // namespace

TEST(InMemoryRows, FieldsKeepOrderAndAnswerByNameInAnyCase) {
    CRow row;
    const CFieldPtr numer = row.Fields.Add(Field(QStringLiteral("U/1")), QStringLiteral("numer"));
    const CFieldPtr ilosc = row.Fields.Add(Field(4), QStringLiteral("ilosc"));
    row.Fields.Add(Field(NullMarker), QStringLiteral("uwagi"));
    EXPECT_EQ(numer->Name, QStringLiteral("numer"));
    EXPECT_EQ(Names(row.Fields), QStringList({"numer", "ilosc", "uwagi"}));
    // Positions start at 1, so Item(2) is "ilosc", the second field added; a name in upper case
    // and a QVariant holding 2 find the same field.
    EXPECT_EQ(row.Fields.Item(2), ilosc);
    EXPECT_EQ(row.Fields[QStringLiteral("ILOSC")], ilosc);
    EXPECT_EQ(row.Fields.Item(QVariant(2)), ilosc);
    EXPECT_EQ(row.Fields.Count(), 3);
}

TEST(InMemoryRows, FailuresReachTheCallerAndChangeNothing) {
    CRow row;
    row.Fields.Add(Field(1), QStringLiteral("numer"));
    // A name that differs only in case counts as a duplicate: error 457, and the stored field
    // keeps its value 1.
    EXPECT_EQ(ErrorOf([&] { row.Fields.Add(Field(2), QStringLiteral("Numer")); }), 457);
    EXPECT_EQ(row.Fields.Count(), 1);
    EXPECT_EQ(row.Fields["numer"]->Value, QVariant(1));
    // An unknown name gives error 5 and a position past the end gives error 9, for Item and Remove
    // alike; QVariant(0) is out of range because positions start at 1.
    EXPECT_EQ(ErrorOf([&] { row.Fields.Item("brak"); }), 5);
    EXPECT_EQ(ErrorOf([&] { row.Fields.Item(2); }), 9);
    EXPECT_EQ(ErrorOf([&] { row.Fields.Remove("brak"); }), 5);
    EXPECT_EQ(ErrorOf([&] { row.Fields.Remove(QVariant(0)); }), 9);
    EXPECT_EQ(row.Fields.Count(), 1);
}

TEST(InMemoryRows, RemoveByNameOrPositionAndClear) {
    CRow row;
    for (const char* name : {"a", "b", "c"})
        row.Fields.Add(Field(0), QString::fromLatin1(name));
    // Removing "B" leaves a, c; then position 1 removes a, so only c is left.
    row.Fields.Remove("B");
    row.Fields.Remove(QVariant(1));
    EXPECT_EQ(Names(row.Fields), QStringList({"c"}));
    row.Fields.Clear();
    EXPECT_EQ(row.Fields.Count(), 0);
    row.Fields.Add(Field(0), QStringLiteral("a"));
    EXPECT_EQ(row.Fields.Count(), 1);
}

TEST(InMemoryRows, ACopySharesNoFieldWithItsSource) {
    CRow source;
    source.BoundText = QStringLiteral("17");
    source.Fields.Add(Field(QStringLiteral("Zima"), 10, true), QStringLiteral("sezon"));
    source.Fields.Add(Field(NullMarker, 7), QStringLiteral("glebokosc"));
    source.Fields.Add(Field(false, 1), QStringLiteral("felgi"));

    const CRowPtr copy = CopyRow(source);
    EXPECT_EQ(copy->BoundText, QStringLiteral("17"));
    ASSERT_EQ(Names(copy->Fields), Names(source.Fields));
    for (int i = 1; i <= source.Fields.Count(); ++i) {
        const CField& a = *source.Fields.Item(i);
        const CField& b = *copy->Fields.Item(i);
        // Different addresses show that each field was newly made, while value, type and required
        // flag carry over.
        EXPECT_NE(&a, &b);
        EXPECT_EQ(b.Value, a.Value);
        EXPECT_EQ(b.DBType, a.DBType);
        EXPECT_EQ(b.Required, a.Required);
    }
    // Writing into the copy must leave the source's "Zima" as it was.
    copy->Fields["SEZON"]->Value = QStringLiteral("Lato");
    EXPECT_EQ(source.Fields["sezon"]->Value, QVariant(QStringLiteral("Zima")));
}

TEST(InMemoryRows, TheMarkerIsAnExactText) {
    EXPECT_EQ(NullMarker, QStringLiteral("QZVNull"));
    EXPECT_TRUE(IsNullMarker(QVariant(QStringLiteral("QZVNull"))));
    // The match is case-sensitive; neither an empty variant nor false counts as the marker.
    EXPECT_FALSE(IsNullMarker(QVariant(QStringLiteral("qzvnull"))));
    EXPECT_FALSE(IsNullMarker(QVariant()));
    EXPECT_FALSE(IsNullMarker(QVariant(false)));
}

TEST(InMemoryRows, ValuesByKey) {
    vb::Collection<CValuePtr> tips;
    auto tip = std::make_shared<CValue>();
    tip->Value = QStringLiteral("Zatwierdź zmiany");
    tip->Key = QStringLiteral("ok");
    tips.Add(tip, tip->Key);
    EXPECT_EQ(tips.Item(QStringLiteral("OK"))->Value, QStringLiteral("Zatwierdź zmiany"));
    // Keys here are unique regardless of case, as with fields, so adding "ok" again gives 457.
    EXPECT_EQ(ErrorOf([&] { tips.Add(std::make_shared<CValue>(), QStringLiteral("ok")); }), 457);
}
