/*
 * Checks the version text helpers and the two windows that show them. The minor number is padded
 * to two digits, and the revision appears only in the long form. The splash screen and the about
 * box both read the global program version and database path.
 */
#include "frame/ProgramValues.h"
#include "frame/dlgAbout.h"
#include "frame/frmSplash.h"

#include <QLabel>
#include <QTextEdit>
#include <gtest/gtest.h>

TEST(VersionTextTest, MinorHasTwoDigitsRevisionNone) {
    struct Case {
        MainModule::ProgramVersion version;
        const char* withoutRevision;
        const char* withRevision;
    };
    // Each case gives the short and long form. 1.5.0 shows that the minor is zero-padded to 05 and
    // that a zero revision is still printed as .0.
    for (const Case& c : {Case{{1, 46, 999}, "Wersja 1.46", "Wersja 1.46.999"}, Case{{1, 5, 0}, "Wersja 1.05", "Wersja 1.05.0"},
                          Case{{2, 10, 7}, "Wersja 2.10", "Wersja 2.10.7"}}) {
        EXPECT_EQ(MainModule::VersionText(c.version), QString::fromUtf8(c.withoutRevision));
        EXPECT_EQ(MainModule::VersionTextWithRevision(c.version), QString::fromUtf8(c.withRevision));
    }
}

TEST(VersionTextTest, SplashAndAboutBoxShowVersionAndDatabase) {
    // The windows read the global values when they are built, so the values are set first.
    // ResetProgramValues at the end restores them for later tests.
    MainModule::App = {1, 5, 3};
    MainModule::strDBPath = QStringLiteral("/srv/dane/merwast.mdb");
    frmSplash splash;
    EXPECT_EQ(splash.lblVersion->text(), QStringLiteral("Wersja 1.05.3"));
    dlgAbout about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("O programie ..."));
    EXPECT_EQ(about.lblVersion->text(), QStringLiteral("Wersja 1.05.3"));
    EXPECT_EQ(about.lblBD->text(), QStringLiteral("Używana baza danych: /srv/dane/merwast.mdb"));
    EXPECT_TRUE(about.Text1->toPlainText().contains(QStringLiteral("Szanowni Państwo,")));
    MainModule::ResetProgramValues();
}
