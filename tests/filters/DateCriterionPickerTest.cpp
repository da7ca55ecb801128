/*
 * Checks the date criterion picker, which reads a text criterion from Value into one of four
 * options and writes it back on OK. The options are 0 for a quick list entry, 1 for one day, 2 for
 * a from/to range and 3 for all. The program clock is fixed at 14.12.2026 09:00 before each test
 * and reset after it, so today and the quick entry "Dziś" are predictable. Reading and OK are
 * driven by calling Form_Load and OKButton_Click directly, while the keyboard tests show the
 * picker, wait until it is active and press real keys. Messages, their titles and the answers to
 * questions go through the scripted UI held by the fixture.
 */
#include "filters/dlgJanusSelectDate.h"
#include "frame/ProgramClock.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Ui.h"
#include "support/Keyboard.h"
#include "support/ScriptedUiSeam.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace testsupport;

// One opening case: the Value given, the option expected, and the texts expected in the quick list
// and the three date boxes.
struct Opened {
    const char* value;
    int option;
    const char* quick;
    const char* one;
    const char* from;
    const char* to;
};

class DateCriterionPicker : public ::testing::Test {
protected:
    void SetUp() override { ProgramClock::Set(QDateTime(QDate(2026, 12, 14), QTime(9, 0))); }
    void TearDown() override { ProgramClock::Reset(); }
    // Finds a named child of the picker; it looks for a line edit unless another type is given.
    template <typename T = QLineEdit> static T* Child(QWidget& w, const char* name) {
        return w.findChild<T*>(QString::fromLatin1(name));
    }
    // The picker shown active on a week, the option given then clicked.
    static void ShowOn(dlgJanusSelectDate& dlg, int option) {
        dlg.Value = QStringLiteral("Tydzień");
        dlg.show();
        dlg.activateWindow();
        // An ASSERT here ends only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
        // stop the row as well.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        dlg.Option(option)->click();
    }
    // A fixture member, so each test gets a new scripted UI.
    ScopedScriptedUi ui;
};

TEST_F(DateCriterionPicker, OpensOnTheCriterionGiven) {
    // Quick entries match regardless of case and surrounding blanks, so "  ROK " gives "Rok". A
    // single date chooses option 1 and is shown as given, and "do" alone fills only the to box.
    // Empty or unknown text falls back to option 0 with "Dziś". The one-day box holds today,
    // 14.12.2026, whenever the value gives no single date.
    const std::vector<Opened> cases = {
        {"", 0, "Dziś", "14.12.2026", "", ""},
        {"miesiąc poprzedni", 0, "Miesiąc poprzedni", "14.12.2026", "", ""},
        {"  ROK ", 0, "Rok", "14.12.2026", "", ""},
        {"3.12.2026", 1, "Dziś", "3.12.2026", "", ""},
        {"od 01.12.2026 do 31.12.2026", 2, "Dziś", "14.12.2026", "01.12.2026", "31.12.2026"},
        {"do 31.12.2026", 2, "Dziś", "14.12.2026", "", "31.12.2026"},
        {"coś innego", 0, "Dziś", "14.12.2026", "", ""},
    };
    for (const Opened& c : cases) {
        SCOPED_TRACE(c.value);
        dlgJanusSelectDate dlg;
        dlg.Value = QString::fromUtf8(c.value);
        // Form_Load reads Value without the picker being shown.
        dlg.Form_Load();
        EXPECT_EQ(dlg.ChosenOption(), c.option);
        EXPECT_EQ(Child<QComboBox>(dlg, "cbSelectDays")->currentText().toStdString(), c.quick);
        EXPECT_EQ(Child(dlg, "txtDateOne")->text().toStdString(), c.one);
        EXPECT_EQ(Child(dlg, "txtDataOd")->text().toStdString(), c.from);
        EXPECT_EQ(Child(dlg, "txtDataDo")->text().toStdString(), c.to);
        // Only the chosen option's inputs take input.
        EXPECT_EQ(Child<QComboBox>(dlg, "cbSelectDays")->isEnabled(), c.option == 0);
        EXPECT_EQ(Child(dlg, "txtDateOne")->isEnabled(), c.option == 1);
        EXPECT_EQ(Child(dlg, "txtDataOd")->isEnabled(), c.option == 2);
    }
}

// One OK case: the option chosen, the texts typed into the three date boxes, and either the Value
// or the warning expected.
struct Confirmed {
    int option;
    const char* one;
    const char* from;
    const char* to;
    const char* value;   // after OK; nullptr: the warning, the picker stays open
    const char* warning;
};

TEST_F(DateCriterionPicker, OkWritesTheCriterionOrWarns) {
    // Option 3 writes "ALL" and option 0 writes the quick entry. A range writes "od" and "do" only
    // for the boxes filled, so 01.12.2026 alone gives "od 01.12.2026". Blank boxes, even spaces
    // only, warn instead.
    const std::vector<Confirmed> cases = {
        {3, "", "", "", "ALL", nullptr},
        {0, "", "", "", "Dziś", nullptr},
        {1, "5.12.2026", "", "", "5.12.2026", nullptr},
        {1, "  ", "", "", nullptr, "Pole daty musi być wypełnione"},
        {2, "", "01.12.2026", "31.12.2026", "od 01.12.2026 do 31.12.2026", nullptr},
        {2, "", "", "31.12.2026", "do 31.12.2026", nullptr},
        {2, "", "01.12.2026", "", "od 01.12.2026", nullptr},
        {2, "", " ", "", nullptr, "Przynajmniej jedno pole daty ('od' lub 'do') musi być wypełnione"},
    };
    for (const Confirmed& c : cases) {
        SCOPED_TRACE(c.option);
        dlgJanusSelectDate dlg;
        // Opens on option 0 with "Dziś", which the second case writes back.
        dlg.Value = QStringLiteral("dziś");
        dlg.Form_Load();
        dlg.Option(c.option)->click();
        Child(dlg, "txtDateOne")->setText(QString::fromUtf8(c.one));
        Child(dlg, "txtDataOd")->setText(QString::fromUtf8(c.from));
        Child(dlg, "txtDataDo")->setText(QString::fromUtf8(c.to));
        // Cleared so that only the messages from OK are counted.
        ui->Messages.clear();
        dlg.OKButton_Click();
        if (c.value) {
            EXPECT_EQ(dlg.Value.toStdString(), c.value);
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_TRUE(ui->Messages.isEmpty());
        } else {
            ASSERT_EQ(ui->Messages.size(), 1);
            EXPECT_EQ(ui->Messages[0].Text.toStdString(), c.warning);
            EXPECT_EQ(ui->Messages[0].Title, QStringLiteral("Wybór dnia"));
            // After a warning, Value is empty rather than the "dziś" the picker opened with.
            EXPECT_TRUE(dlg.Value.isEmpty());
        }
    }
}

// A text that is no date, left by Tab or confirmed by Enter ("OK", the default button), is refused
// by a question that names the box by the list's column, and the focus stays in that box; the
// picker stays open and writes no criterion. A warning leaves the focus in the box to fill.
TEST_F(DateCriterionPicker, ARefusalNamesItsBoxAndKeepsTheFocusThere) {
    // The common tail of the question. Its start names the box by strCaption, with " od" or " do"
    // added for the range boxes.
    const QString question = QStringLiteral("' jest nieprawidłowa !. Czy chcesz anulować wprowadzoną datę ? ");
    const struct {
        const char* name;
        int option;
        const char* box;
        const char* typed;
        Qt::Key key;
        QString message;
    } rows[] = {
        {"Jeden dzień, Tab", 1, "txtDateOne", "31.02.2026", Qt::Key_Tab,
         QStringLiteral("Wartość w polu 'data wyst.") + question},
        {"Od, Tab", 2, "txtDataOd", "31.02.2026", Qt::Key_Tab,
         QStringLiteral("Wartość w polu 'data wyst. od") + question},
        {"Do, Shift+Tab", 2, "txtDataDo", "1.13.2026", Qt::Key_Backtab,
         QStringLiteral("Wartość w polu 'data wyst. do") + question},
        {"Jeden dzień, Enter", 1, "txtDateOne", "31.02.2026", Qt::Key_Return,
         QStringLiteral("Wartość w polu 'data wyst.") + question},
        {"Do, Enter", 2, "txtDataDo", "jutro", Qt::Key_Return, QStringLiteral("Wartość w polu 'data wyst. do") + question},
        {"Jeden dzień emptied, Enter", 1, "txtDateOne", "", Qt::Key_Return,
         QStringLiteral("Pole daty musi być wypełnione")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        dlgJanusSelectDate dlg;
        // The column name the question uses to name the box.
        dlg.strCaption = QStringLiteral("data wyst.");
        ASSERT_NO_FATAL_FAILURE(ShowOn(dlg, row.option));
        QLineEdit* box = Child(dlg, row.box);
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        // The box is emptied before typing, so it holds only the typed text.
        keyboard::Press(Qt::Key_Delete);
        keyboard::Type(QString::fromUtf8(row.typed));
        ui->Messages.clear();
        // No declines cancelling the typed date, so the text stays and the focus goes back to the
        // box.
        ui->MsgBoxAnswers = {forms::vbNo};
        if (row.key == Qt::Key_Backtab)
            keyboard::Chord({Qt::Key_Shift}, Qt::Key_Backtab);
        else
            keyboard::Press(row.key);
        ASSERT_EQ(ui->Messages.size(), 1) << ui->Texts().join(u'|').toStdString();
        EXPECT_EQ(ui->Messages[0].Text.toStdString(), row.message.toStdString());
        // The focus may come back only after events are processed, so the test waits for it up to
        // 1000 ms; a failure names the widget that has the focus.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box; }, 1000))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        EXPECT_EQ(box->text().toStdString(), row.typed);
        EXPECT_TRUE(dlg.isVisible());
        // The result stays 0: the picker is neither accepted nor rejected.
        EXPECT_EQ(dlg.result(), 0);
    }
}

// Opened over a date, the picker has "Jeden dzień" chosen; from its first option, focused, each arrow chooses the option it reaches, which enables that option's inputs.
TEST_F(DateCriterionPicker, AnArrowChoosesTheOptionItReaches) {
    dlgJanusSelectDate dlg;
    dlg.Value = QStringLiteral("3.12.2026");
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    ASSERT_EQ(dlg.ChosenOption(), 1);
    // The focus starts on option 3, the last one.
    dlg.Option(3)->setFocus(Qt::TabFocusReason);
    // From option 3, Down wraps to option 0 and then goes on to 1 and 2; Up walks back to 1 and 0.
    const struct {
        Qt::Key key;
        int chosen;
    } steps[] = {{Qt::Key_Down, 0}, {Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1}, {Qt::Key_Up, 0}};
    for (const auto& step : steps) {
        keyboard::Press(step.key);
        // Each arrow moves the focus and the choice together.
        EXPECT_EQ(QApplication::focusWidget(), dlg.Option(step.chosen));
        EXPECT_EQ(dlg.ChosenOption(), step.chosen);
        EXPECT_EQ(Child<QComboBox>(dlg, "cbSelectDays")->isEnabled(), step.chosen == 0);
        EXPECT_EQ(Child(dlg, "txtDateOne")->isEnabled(), step.chosen == 1);
        EXPECT_EQ(Child(dlg, "txtDataOd")->isEnabled(), step.chosen == 2);
    }
}

// Each date box of the picker opens its calendar by Alt+Down and by F4, as every date box does, at
// the box's date or today; a day chosen there by the arrows and Enter fills the box, which keeps the
// keys, and the picker stays open.
TEST_F(DateCriterionPicker, AltDownAndF4OpenTheCalendarOfEachDateBox) {
    // Each calendar opens at today, 14.12.2026, since ShowOn leaves the range boxes empty and the
    // one-day box on today. Right then moves one day, to 15.12.2026.
    const struct {
        const char* name;
        int option;
        const char* box;
        const char* picker;
        const char* chosen; // a day on from the one the calendar opens at
    } rows[] = {{"Jeden dzień", 1, "txtDateOne", "dtpDateOne", "15.12.2026"},
                {"Od", 2, "txtDataOd", "dtpDataOd", "15.12.2026"},
                {"Do", 2, "txtDataDo", "dtpDataDo", "15.12.2026"}};
    // Three boxes, each with two keys, make six runs, each on a new picker.
    for (const auto& row : rows)
        for (const bool altDown : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (altDown ? ", Alt+Down" : ", F4"));
            dlgJanusSelectDate dlg;
            ASSERT_NO_FATAL_FAILURE(ShowOn(dlg, row.option));
            QLineEdit* box = Child(dlg, row.box);
            auto* picker = Child<forms::DatePicker>(dlg, row.picker);
            box->setFocus(Qt::TabFocusReason);
            // The calendar starts closed, so the key alone is what opens it.
            ASSERT_FALSE(picker->IsCalendarOpen());
            if (altDown)
                keyboard::Chord({Qt::Key_Alt}, Qt::Key_Down);
            else
                keyboard::Press(Qt::Key_F4);
            ASSERT_TRUE(picker->IsCalendarOpen());
            keyboard::Press(Qt::Key_Right);
            // Enter picks the day and closes the calendar without closing the picker.
            keyboard::Press(Qt::Key_Return);
            EXPECT_FALSE(picker->IsCalendarOpen());
            EXPECT_EQ(box->text().toStdString(), row.chosen);
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box; }, 1000));
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_EQ(dlg.result(), 0);
        }
    // None of the six runs may show a message.
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

TEST_F(DateCriterionPicker, CancelLeavesTheValue) {
    dlgJanusSelectDate dlg;
    dlg.Value = QStringLiteral("Tydzień");
    dlg.Form_Load();
    // Option 3 is chosen before Cancel, yet Value keeps "Tydzień".
    dlg.Option(3)->click();
    Child<QPushButton>(dlg, "CancelButton")->click();
    EXPECT_EQ(dlg.Value, QStringLiteral("Tydzień"));
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

// The picker opens with the keys on the option chosen, shown as the focus, so that the arrows
// change the choice from there and Tab goes on to its inputs.
TEST_F(DateCriterionPicker, OpensWithTheKeysOnTheOptionChosen) {
    const struct {
        const char* value;
        int chosen;
    } rows[] = {{"", 0}, {"3.12.2026", 1}, {"od 1.12.2026", 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        dlgJanusSelectDate dlg;
        dlg.Value = QString::fromUtf8(row.value);
        bool seen = false;
        // The dialog is the timer's context and exec runs the event loop, so the checks run once
        // the modal picker is up; reject then ends exec.
        QTimer::singleShot(0, &dlg, [&] {
            seen = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
            EXPECT_EQ(dlg.ChosenOption(), row.chosen);
            QWidget* focus = QApplication::focusWidget();
            EXPECT_EQ(focus, dlg.Option(row.chosen)) << (focus ? focus->objectName().toStdString() : "none");
            QStyleOption shown;
            shown.initFrom(dlg.Option(row.chosen));
            // Both flags must be set: the option has the focus and draws it as keyboard focus.
            EXPECT_EQ(shown.state & (QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange),
                      QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
            dlg.reject();
        });
        dlg.exec();
        // Shows that the timer ran before exec returned.
        EXPECT_TRUE(seen);
    }
}

} // namespace
