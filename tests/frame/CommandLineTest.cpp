/*
 * Checks ReadCommandLine, which takes the dsn:, x: and y: settings from one command-line string,
 * and CommandLineText, which joins the arguments after the program name with single spaces.
 */
#include "frame/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, Cases) {
    struct Case {
        const char* text;
        std::optional<QString> dsn;
        std::optional<double> width;
        std::optional<double> height;
    };
    // Keys ignore case and need not start a word, and the first occurrence wins. The dsn value
    // runs to the next blank, so "dsn:abcx:3" gives "abcx:3", yet x: inside it still reads as 3.
    // An absent key leaves the optional empty, while "dsn:" with nothing after it gives an empty
    // string. A comma counts as the decimal point, so "1,234,5" stops at the second comma as
    // 1.234. "abc" reads as 0 and "12px" as 12.
    const Case cases[] = {
        {"", {}, {}, {}},
        {"dsn:QZV_TEST x:1024 y:700", QStringLiteral("QZV_TEST"), 1024.0, 700.0},
        {"DSN:Moje_Dane X:640", QStringLiteral("Moje_Dane"), 640.0, {}},
        {"usr:jan pwd:tajne act:frmKlient dsn:Inne", QStringLiteral("Inne"), {}, {}},
        {"/dsn:A", QStringLiteral("A"), {}, {}},        // need not start a word
        {"dsn:A dsn:B", QStringLiteral("A"), {}, {}},   // the first occurrence counts
        {"x:640 dsn:Na końcu", QStringLiteral("Na"), 640.0, {}},
        {"x:10 dsn:", QString(), 10.0, {}},             // at the end: the rest, here nothing
        {"dsn: x:5", QString(), 5.0, {}},               // followed by a blank: empty
        {"x:800,5 y:600.25", {}, 800.5, 600.25},
        {"x:1,234,5", {}, 1.234, {}},
        {"x:abc y:12px", {}, 0.0, 12.0},
        {"dsn:abcx:3", QStringLiteral("abcx:3"), 3.0, {}},
    };
    for (const Case& c : cases) {
        const CommandLineSettings s = ReadCommandLine(QString::fromUtf8(c.text));
        EXPECT_EQ(s.Dsn, c.dsn) << c.text;
        EXPECT_EQ(s.WidthPixels, c.width) << c.text;
        EXPECT_EQ(s.HeightPixels, c.height) << c.text;
    }
}

TEST(CommandLine, ArgumentText) {
    EXPECT_EQ(CommandLineText({QStringLiteral("/opt/velmora/velmora"), QStringLiteral("dsn:A"), QStringLiteral("x:800")}),
              QStringLiteral("dsn:A x:800"));
    // With only the program name, the result is empty.
    EXPECT_EQ(CommandLineText({QStringLiteral("velmora")}), QString());
}
