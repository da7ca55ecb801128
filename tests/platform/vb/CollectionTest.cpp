/*
 * Tests vb::Collection as a one-based ordered store whose optional keys match without regard to
 * case, Polish letters included. Three() builds the shared starting state of two keyed items and
 * one unkeyed item. Items() reads the contents back in iteration order, so a test can compare the
 * whole collection after a call. Failures are compared by the error number ErrorOf reports, and
 * the contents must be unchanged after each failure.
 */
#include "platform/vb/Collection.h"

#include <QStringList>
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

namespace {

vb::Collection<QString> Three() {
    vb::Collection<QString> c;
    c.Add(QStringLiteral("pierwszy"), QStringLiteral("numer"));
    c.Add(QStringLiteral("drugi"), QStringLiteral("Ilość"));
    c.Add(QStringLiteral("trzeci")); // no key
    return c;
}

QStringList Items(const vb::Collection<QString>& c) {
    QStringList items;
    for (const QString& s : c)
        items << s;
    return items;
}

} // namespace

TEST(Collection, KeepsOrderPositionsFromOneAndKeysWithoutCase) {
    vb::Collection<QString> c = Three();
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(Items(c), QStringList({"pierwszy", "drugi", "trzeci"}));
    EXPECT_EQ(c.Item(1), QStringLiteral("pierwszy"));
    EXPECT_EQ(c.Item(3), QStringLiteral("trzeci"));
    EXPECT_EQ(c.Item(QStringLiteral("NUMER")), QStringLiteral("pierwszy"));
    EXPECT_EQ(c.Item(QStringLiteral("ILOŚĆ")), QStringLiteral("drugi")); // Polish letters fold too
    EXPECT_EQ(c.Item(QVariant(2)), QStringLiteral("drugi"));
    // A whole-valued double in a QVariant is taken as a position, just like an int.
    EXPECT_EQ(c.Item(QVariant(2.0)), QStringLiteral("drugi"));
    EXPECT_EQ(c.Item(QVariant(QStringLiteral("numer"))), QStringLiteral("pierwszy"));
    EXPECT_TRUE(c.Contains(QStringLiteral("nUMER")));
    EXPECT_FALSE(c.Contains(QStringLiteral("brak")));
}

TEST(Collection, FailuresAreVbErrorsAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<void(vb::Collection<QString>&)> call;
        int error;
    };
    // Error 457 means a duplicate key, 5 a missing key and 9 a bad position. A QVariant holding
    // the text "1" is looked up as a key, not as position 1, so it fails with 5.
    const Case cases[] = {
        {"duplicate key in other case", [](auto& c) { c.Add(QStringLiteral("x"), QStringLiteral("NUMER")); },
         457},
        {"missing key", [](auto& c) { c.Item(QStringLiteral("brak")); }, 5},
        {"remove missing key", [](auto& c) { c.Remove(QStringLiteral("brak")); }, 5},
        {"position 0", [](auto& c) { c.Item(0); }, 9},
        {"position past the end", [](auto& c) { c.Item(4); }, 9},
        {"remove past the end", [](auto& c) { c.Remove(QVariant(4)); }, 9},
        {"text of a number is a key", [](auto& c) { c.Item(QVariant(QStringLiteral("1"))); }, 5},
    };
    // Each case starts from a fresh Three(), so a call that wrongly changed the contents cannot
    // affect the next case.
    for (const Case& k : cases) {
        vb::Collection<QString> c = Three();
        EXPECT_EQ(ErrorOf([&] { k.call(c); }), k.error) << k.name;
        EXPECT_EQ(Items(c), QStringList({"pierwszy", "drugi", "trzeci"})) << k.name;
    }
}

TEST(Collection, RemoveAndClear) {
    vb::Collection<QString> c = Three();
    c.Remove(QStringLiteral("NUMER"));
    EXPECT_EQ(Items(c), QStringList({"drugi", "trzeci"}));
    EXPECT_FALSE(c.Contains(QStringLiteral("numer")));
    c.Add(QStringLiteral("znowu"), QStringLiteral("numer")); // the key is free again
    // After "numer" is removed the order is drugi, trzeci, znowu, so position 1 is "drugi".
    // Removing it also frees its key "Ilość", which then fails with 5.
    c.Remove(1);
    EXPECT_EQ(Items(c), QStringList({"trzeci", "znowu"}));
    EXPECT_EQ(ErrorOf([&] { c.Item(QStringLiteral("ilość")); }), 5);
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
    c.Add(QStringLiteral("nowy"), QStringLiteral("numer"));
    EXPECT_EQ(c.Item(QStringLiteral("numer")), QStringLiteral("nowy"));
}

TEST(Collection, ItemIsTheStoredValue) {
    vb::Collection<QString> c = Three();
    // Item returns the stored element by reference, so assignment changes it in place, while a
    // copied collection keeps its own elements.
    c.Item(QStringLiteral("numer")) = QStringLiteral("zmieniony");
    EXPECT_EQ(c.Item(1), QStringLiteral("zmieniony"));
    vb::Collection<QString> copy = c;
    copy.Item(1) = QStringLiteral("kopia");
    EXPECT_EQ(c.Item(1), QStringLiteral("zmieniony"));
    EXPECT_EQ(copy.Item(QStringLiteral("NUMER")), QStringLiteral("kopia"));
}

// Keys behave the same in a small collection and in a large one, also across the growth between them.
TEST(Collection, KeysHoldAsTheCollectionGrows) {
    vb::Collection<int> c;
    for (int i = 1; i <= 100; ++i) {
        // Every third value gets an empty key and is added without a key.
        c.Add(i, i % 3 == 0 ? QString() : QStringLiteral("Klucz-Ł%1").arg(i));
        for (int k : {1, i / 2, i}) { // the first, a middle one and the newest
            // Skips k = 0, which occurs when i is 1, and the unkeyed multiples of three.
            if (k < 1 || k % 3 == 0)
                continue;
            EXPECT_EQ(c.Item(QStringLiteral("KLUCZ-ł%1").arg(k)), k) << "after " << i;
            EXPECT_EQ(ErrorOf([&] { c.Add(0, QStringLiteral("klucz-ł%1").arg(k)); }), 457) << "after " << i;
        }
        EXPECT_EQ(c.Count(), i);
    }
    c.Remove(QStringLiteral("klucz-ł50"));
    c.Remove(1); // the item of "klucz-ł1"
    EXPECT_FALSE(c.Contains(QStringLiteral("klucz-ł50")));
    EXPECT_FALSE(c.Contains(QStringLiteral("klucz-ł1")));
    EXPECT_EQ(c.Item(QStringLiteral("klucz-ł98")), 98);
    // Removing the item keyed 50 and then position 1 (value 1) leaves 98 items, so the last
    // position, 98, holds 100.
    EXPECT_EQ(c.Item(98), 100);
    c.Add(-1, QStringLiteral("KLUCZ-ł50")); // the key is free again
    EXPECT_EQ(c.Item(QStringLiteral("klucz-Ł50")), -1);
    // An empty string never matches as a key, even though many unkeyed items are stored.
    EXPECT_EQ(ErrorOf([&] { c.Item(QString()); }), 5);
    c.Clear();
    c.Add(7, QStringLiteral("klucz-ł2"));
    EXPECT_EQ(c.Item(QStringLiteral("klucz-ł2")), 7);
    EXPECT_FALSE(c.Contains(QStringLiteral("klucz-ł98")));
}
