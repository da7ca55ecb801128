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
    c.Item(QStringLiteral("numer")) = QStringLiteral("zmieniony");
    EXPECT_EQ(c.Item(1), QStringLiteral("zmieniony"));
    vb::Collection<QString> copy = c;
    copy.Item(1) = QStringLiteral("kopia");
    EXPECT_EQ(c.Item(1), QStringLiteral("zmieniony"));
    EXPECT_EQ(copy.Item(QStringLiteral("NUMER")), QStringLiteral("kopia"));
}
