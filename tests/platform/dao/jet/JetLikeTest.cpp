/*
 * Checks JetLikePattern, the matcher for Like patterns. In these patterns * stands for any run, ?
 * for one character and # for one digit, and bracket sets may use ! and ranges. A pattern must
 * match the whole value, and case is ignored, Polish letters included. The cases run first on the
 * class alone and then through SQL on a fixture connection, to show that the engine's Like follows
 * these rules.
 */
#include "JetFixture.h"

#include "platform/dao/jet/JetLikePattern.h"

#include <gtest/gtest.h>

using dao::jet::JetLikePattern;

namespace {

struct LikeCase {
    const char* pattern;
    const char* value;
    bool matches;
};

// "*a*" failing on "ą" shows that only case is folded, never accents, and "" matching only ""
// shows that the whole value must be used up.
const LikeCase kLikeCases[] = {
    // the escapes that the filter's pattern builder produces
    {"*50[#]*", "Rozmiar 50#x", true},
    {"*50[#]*", "Rozmiar 501", false},
    {"*[[]x]*", "a[x]b", true},
    {"*[[]x]*", "axb", false},
    {"[?]", "?", true},
    {"[?]", "a", false},
    {"*a[[]1][#]*", "xa[1]#y", true},
    {"*O'Brien*", "Mr O'Brien", true},
    // wildcards
    {"a?c", "abc", true},
    {"a?c", "ac", false},
    {"a#c", "a1c", true},
    {"a#c", "abc", false},
    {"a*b*c", "aXbYc", true},
    {"a*b*c", "aXbY", false},
    {"*", "", true},
    {"", "", true},
    {"", "a", false},
    {"abc*", "ABCdef", true},
    {"*abc", "xabcabc", true},
    {"[a-c]*", "Bob", true},
    {"[!a-c]*", "Bob", false},
    {"[!a-c]*", "dan", true},
    {"[xyz]", "Y", true},
    // Polish letters without regard to case
    {"*żak*", "Łukasz ŻAK", true},
    {"ŁÓDŹ", "łódź", true},
    {"*ą*", "Ą", true},
    {"*a*", "ą", false},
    {"[ł]", "Ł", true},
    {"[a-z]", "ł", true},
    {"???", "żół", true},
};

} // namespace

TEST(JetLike, PatternCases) {
    for (const LikeCase& c : kLikeCases) {
        SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.value);
        JetLikePattern p;
        ASSERT_TRUE(p.Compile(c.pattern));
        EXPECT_EQ(p.Matches(c.value), c.matches);
    }
}

// A bracket set with no closing ] makes Compile return false.
TEST(JetLike, UnclosedBracketIsRefused) {
    JetLikePattern p;
    EXPECT_FALSE(p.Compile("[abc"));
    EXPECT_FALSE(p.Compile("*[!"));
}

TEST(JetLike, ReplacesSqliteLikeOnTheConnection) {
    JetFixture db;
    // SQLite's own LIKE would read % and _ as wildcards and miss "#".
    EXPECT_EQ(db.RawRows(QStringLiteral("SELECT 'a%' LIKE 'a_', 'ab' LIKE 'a*', '5' LIKE '#'")),
              QStringLiteral("0|1|1"));
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT nazwa FROM KLIENCI WHERE nazwa Like '*ŁUK*' OR adres_miasto Like 'łódź'"
                                     " ORDER BY nazwa")),
              QStringLiteral("anna Nowak;Łukasz Żak"));
}
