// A date box typed a second time: after a whole date, the person goes back to the first part (a
// click, Left, Home) and types another whole date, which lands whole, in a box of either order of
// parts. A part typed and left that makes no date with the parts shown is refused with a beep and
// the box keeps what it showed; a second digit that makes no value of a part its first digit made
// whole (a day "40") beeps at once. Keys and clicks go through the window system.
#include "platform/forms/DateBox.h"
#include "support/DateBoxParts.h"
#include "support/Keyboard.h"
#include "support/ScriptedUiSeam.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <string>

using namespace testsupport;

namespace {

// A box before the date box, so Tab comes into it.
struct DateBoxWindow {
    QDialog dialog;
    QLineEdit* before = new QLineEdit(&dialog);
    forms::DateBox* box;

    DateBoxWindow(const QString& format, QDate shown) : box(new forms::DateBox(format, &dialog)) {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(before);
        layout->addWidget(box);
        box->setDate(shown);
        dialog.show();
        dialog.activateWindow();
    }
};

enum class Back { ClickOnFirstPart, LeftTwice, Home };

void GoBack(forms::DateBox* box, Back back) {
    switch (back) {
    case Back::ClickOnFirstPart: ClickOnPart(box, 0); break;
    case Back::LeftTwice:
        keyboard::Press(Qt::Key_Left);
        keyboard::Press(Qt::Key_Left);
        break;
    case Back::Home: keyboard::Press(Qt::Key_Home); break;
    }
}

TEST(DateTypedAgain, AWholeDateTypedAgainFromTheFirstPartLandsWhole) {
    const struct {
        const char* name;
        const char* format;
        QDate shown;
        const char* first;      // typed after Tab
        Back back;
        const char* shownBack;  // after going back
        bool refusedBack;       // going back left a part that made no date: a beep
        const char* again;
        const char* shownAgain;
    } rows[] = {
        {"d.m.y, a click on the day", "dd.MM.yyyy", {2026, 12, 14}, "15.11.2026", Back::ClickOnFirstPart, "15.11.2026",
         false, "31.12.2026", "31.12.2026"},
        {"d.m.y, Left twice", "dd.MM.yyyy", {2026, 12, 14}, "15.11.2026", Back::LeftTwice, "15.11.2026", false,
         "31.12.2026", "31.12.2026"},
        {"d.m.y, Home", "dd.MM.yyyy", {2026, 12, 14}, "10.02.2026", Back::Home, "10.02.2026", false, "30.03.2026",
         "30.03.2026"},
        {"y-m-d, a click on the year", "yyyy-MM-dd", {2026, 12, 14}, "2026-12-31", Back::ClickOnFirstPart, "2026-12-31",
         false, "2027-02-15", "2027-02-15"},
        {"y-m-d, Left twice", "yyyy-MM-dd", {2026, 12, 14}, "2026-12-31", Back::LeftTwice, "2026-12-31", false,
         "2027-02-15", "2027-02-15"},
        {"y-m-d, Home", "yyyy-MM-dd", {2026, 12, 14}, "2026-12-31", Back::Home, "2026-12-31", false, "2027-02-15",
         "2027-02-15"},
        // The 31st held for a month to come, left on the month by a click on the day: no 31st of
        // November, the day shown before stays.
        {"d.m.y, the 31st of November left", "dd.MM.yyyy", {2026, 11, 15}, "31", Back::ClickOnFirstPart, "15.11.2026",
         true, "31.12.2026", "31.12.2026"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScopedScriptedUi ui;
        DateBoxWindow w(QString::fromLatin1(row.format), row.shown);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.dialog));
        w.before->setFocus(Qt::TabFocusReason);
        keyboard::Press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.box);
        keyboard::Type(QString::fromLatin1(row.first));
        EXPECT_EQ(ui->Beeps, 0);
        GoBack(w.box, row.back);
        EXPECT_EQ(w.box->text().toStdString(), row.shownBack);
        EXPECT_EQ(ui->Beeps > 0, row.refusedBack);
        EXPECT_EQ(w.box->currentSectionIndex(), 0);
        const int beeps = ui->Beeps;
        keyboard::Type(QString::fromLatin1(row.again));
        EXPECT_EQ(w.box->text().toStdString(), row.shownAgain);
        EXPECT_EQ(ui->Beeps, beeps);
        // Left, the box holds what it shows.
        keyboard::Chord({Qt::Key_Shift}, Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), w.before);
        EXPECT_EQ(w.box->date().toString(QString::fromLatin1(row.format)).toStdString(), row.shownAgain);
    }
}

// "40" typed as a day of a box that shows the day first: the "0" beeps at once, the day shows again
// what it showed and stays selected, so the next digits replace it.
TEST(DateTypedAgain, ASecondDigitThatMakesNoDayBeepsAtOnce) {
    ScopedScriptedUi ui;
    DateBoxWindow w(QStringLiteral("dd.MM.yyyy"), QDate(2026, 5, 15));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.dialog));
    w.before->setFocus(Qt::TabFocusReason);
    keyboard::Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.box);
    keyboard::Type(QStringLiteral("40"));
    EXPECT_EQ(ui->Beeps, 1);
    EXPECT_EQ(w.box->text().toStdString(), "15.05.2026");
    EXPECT_EQ(w.box->currentSection(), QDateTimeEdit::DaySection);
    keyboard::Type(QStringLiteral("04.06.2026"));
    EXPECT_EQ(w.box->text().toStdString(), "04.06.2026");
    EXPECT_EQ(w.box->date(), QDate(2026, 6, 4));
    EXPECT_EQ(ui->Beeps, 1);
}

} // namespace
