/*
 * Tests JetText::Compare, the JETTEXT collation. Case is ignored, Polish letters included, and
 * each Polish letter sorts right after its base letter. In SQL the collation orders, compares,
 * bounds ranges and enforces unique indexes by the same rule. Cmp reduces Compare's result to -1,
 * 0 or 1 so each case can state just the sign.
 */
#include "JetFixture.h"

#include "platform/dao/jet/JetText.h"

#include <gtest/gtest.h>

using dao::jet::JetText;

namespace {

int Cmp(const char* a, const char* b) {
    const int r = JetText::Compare(a, strlen(a), b, strlen(b));
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

} // namespace

TEST(JetCollation, ComparesWithoutCasePolishLettersIncluded) {
    // ż sorts after zz, so it counts as a letter of its own and not as a z. The trailing space
    // makes "nowak " the greater string.
    const struct { const char* a; const char* b; int order; } cases[] = {
        {"łódź", "ŁÓDŹ", 0}, {"Żak", "żAK", 0}, {"ąę", "ĄĘ", 0}, {"abc", "ABC", 0},
        {"a", "ą", -1},      {"ą", "b", -1},    {"l", "ł", -1},  {"ł", "m", -1},
        {"z", "ź", -1},      {"ź", "ż", -1},    {"ż", "zz", 1},  {"o", "ó", -1},
        {"ó", "p", -1},      {"s", "ś", -1},    {"ś", "t", -1},  {"", "a", -1},
        {"ab", "a", 1},      {"1", "a", -1},    {"Nowak", "nowak ", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(Cmp(c.a, c.b), c.order);
        // Each pair is also checked reversed, so the result must flip sign.
        EXPECT_EQ(Cmp(c.b, c.a), -c.order);
    }
}

TEST(JetCollation, SortsAndComparesTextColumnsInPolishOrder) {
    JetFixture db;
    db.Exec(QStringLiteral("CREATE TABLE SLOWA (slowo TEXT COLLATE JETTEXT);"
                           "INSERT INTO SLOWA VALUES ('żaba'), ('Zebra'), ('źdźbło'), ('łódź'), ('Lody'), ('ćma'),"
                           " ('Cma'), ('ąb'), ('Ala'), ('bela')"));
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT slowo FROM SLOWA ORDER BY slowo")),
              QStringLiteral("Ala;ąb;bela;Cma;ćma;Lody;łódź;Zebra;źdźbło;żaba"));
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT slowo FROM SLOWA WHERE slowo = 'ŁÓDŹ' OR slowo = 'ŻABA' ORDER BY slowo")),
              QStringLiteral("łódź;żaba"));
    // Between 'a' and 'ćz' takes Ala, ąb, bela, Cma and ćma, which makes 5.
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT Count(*) FROM SLOWA WHERE slowo Between 'a' And 'ćz'")),
              QStringLiteral("5"));
    // A unique index on a text column treats "ŁÓDŹ" as the "łódź" it holds.
    db.Exec(QStringLiteral("CREATE UNIQUE INDEX slowo ON SLOWA (slowo)"));
    // The insert fails because 'ŁÓDŹ' equals the 'łódź' already held under the collation.
    EXPECT_NE(sqlite3_exec(db.Db(), "INSERT INTO SLOWA VALUES ('ŁÓDŹ')", nullptr, nullptr, nullptr), SQLITE_OK);
}
