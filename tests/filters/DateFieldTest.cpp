/*
 * Checks the link CDateField makes between a line edit and a forms::DatePicker, here with no
 * record form. The fixture fixes the program clock at 14.12.2026 09:00 for each test and names the
 * box. It then calls Init with the field name "Data", which the question about a wrong date
 * quotes. Leave types a text and runs txtDate_Validate, standing for the focus leaving the box.
 * The calendar is driven through OpenCalendar, ChooseDay and CloseCalendar, followed by
 * dtDate_CloseUp. Questions are answered from the scripted UI's queued answers.
 */
#include "dialogs/CDateField.h"
#include "frame/ProgramClock.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Ui.h"
#include "support/ScriptedUiSeam.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A date box with its picker, bound without a record form.
class DateField : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramClock::Set(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
        box.setObjectName(QStringLiteral("txtData"));
        field.Init(&picker, &box, nullptr, QStringLiteral("Data"));
    }
    void TearDown() override { ProgramClock::Reset(); }

    // Returns true when the box lets the focus go; txtDate_Validate sets cancel to keep the focus.
    bool Leave(const char* text) {
        box.setText(QString::fromUtf8(text));
        bool cancel = false;
        field.txtDate_Validate(cancel);
        return !cancel;
    }

    // Members are destroyed in reverse order, so box and picker go before window and leave it as
    // they are destroyed, and ui outlives the field.
    ScopedScriptedUi ui;
    QWidget window;
    QLineEdit box{&window};
    forms::DatePicker picker{&window};
    CDateField field;
};

TEST_F(DateField, TypedDatesAreShownInTheShortForm) {
    // Both "1.2.2026" and the ISO "2026-03-04" are rewritten as dd.MM.yyyy, for example
    // 01.02.2026, and the picker takes the date. A blank box passes without a message.
    EXPECT_TRUE(Leave("1.2.2026"));
    EXPECT_EQ(box.text(), QStringLiteral("01.02.2026"));
    EXPECT_EQ(picker.Value(), QDate(2026, 2, 1));
    EXPECT_TRUE(Leave("2026-03-04"));
    EXPECT_EQ(box.text(), QStringLiteral("04.03.2026"));
    EXPECT_TRUE(Leave("   "));
    EXPECT_TRUE(ui->Messages.isEmpty());
}

TEST_F(DateField, AWrongDateAsksAndKeepsTheFocus) {
    // The first question gets No, so the text stays and the focus is kept. The second gets Yes, so
    // the box is cleared but the focus is still kept, and only the empty box then passes.
    ui->MsgBoxAnswers = {forms::vbNo, forms::vbYes};
    EXPECT_FALSE(Leave("31.02.2026"));
    EXPECT_EQ(box.text(), QStringLiteral("31.02.2026"));
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_EQ(ui->Messages[0].Text,
              QStringLiteral("Wartość w polu 'Data' jest nieprawidłowa !. Czy chcesz anulować wprowadzoną datę ? "));
    EXPECT_EQ(ui->Messages[0].Style, forms::vbYesNo | forms::vbQuestion);
    EXPECT_FALSE(Leave("31.02.2026"));
    EXPECT_TRUE(box.text().isEmpty());
    EXPECT_TRUE(Leave(""));
}

TEST_F(DateField, TheCalendarOpensAtTheBoxDateAndFillsOnlyWhenChosenOrEmpty) {
    box.setText(QStringLiteral("05.01.2026"));
    // The calendar opens at the box's date, and closing it without choosing leaves the text as it
    // was.
    picker.OpenCalendar();
    EXPECT_EQ(picker.Value(), QDate(2026, 1, 5));
    picker.CloseCalendar();
    field.dtDate_CloseUp();
    EXPECT_EQ(box.text(), QStringLiteral("05.01.2026"));

    box.clear();
    // An empty box opens the calendar at today, and closing it fills the box with that day even
    // though none was chosen.
    picker.OpenCalendar();
    EXPECT_EQ(picker.Value(), QDate(2026, 12, 14));
    picker.CloseCalendar();
    field.dtDate_CloseUp();
    EXPECT_EQ(box.text(), QStringLiteral("14.12.2026"));

    picker.OpenCalendar();
    // A chosen day replaces the text in the box.
    picker.ChooseDay(QDate(2026, 12, 24));
    field.dtDate_CloseUp();
    EXPECT_EQ(box.text(), QStringLiteral("24.12.2026"));
}

TEST_F(DateField, ALockedBoxLocksItsPicker) {
    field.XForm_LockControl(&box, true);
    EXPECT_FALSE(picker.isEnabled());
    field.XForm_LockControl(&box, false);
    EXPECT_TRUE(picker.isEnabled());
}

// The question about a wrong date comes only when the focus goes to another control of the same
// window; the focus leaving the window, or a popup or a box over it, asks nothing.
TEST_F(DateField, TheQuestionComesOnlyWhenAnotherControlOfTheWindowTakesTheFocus) {
    QLineEdit other(&window);
    other.move(0, 40);
    // A second top-level window, so activating it takes the focus out of window.
    QWidget otherWindow;
    const struct {
        const char* trigger;
        std::function<void()> leave;
        bool asks;
    } rows[] = {
        {"Tab to the next control", [&] { QTest::keyClick(&box, Qt::Key_Tab); }, true},
        {"a click on another box", [&] { other.setFocus(Qt::MouseFocusReason); }, true},
        {"another window", [&] {
             otherWindow.show();
             otherWindow.activateWindow();
             QTRY_VERIFY(otherWindow.isActiveWindow());
         }, false},
        {"the box's context menu", [&] {
             QMenu menu(&box);
             menu.addAction(QStringLiteral("Kopiuj"));
             menu.popup(box.mapToGlobal(QPoint(5, 5)));
             QTRY_VERIFY(menu.isVisible());
             menu.close();
         }, false},
        {"a message box of the window", [&] {
             QMessageBox message(QMessageBox::Information, forms::AppTitle(), QStringLiteral("Zapis OK."),
                                 QMessageBox::Ok, &window);
             message.show();
             message.activateWindow();
             QTRY_VERIFY(message.isActiveWindow());
         }, false},
    };
    window.show();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.trigger);
        // Activated again for each row, since the row before may have left another window active.
        window.activateWindow();
        QTRY_VERIFY(window.isActiveWindow());
        box.setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(box.hasFocus());
        // The wrong date is typed only after the box has the focus.
        box.setText(QStringLiteral("31.02.2026"));
        ui->Messages.clear();
        ui->MsgBoxAnswers.clear();
        // Only a row that asks gets an answer queued.
        if (row.asks)
            ui->MsgBoxAnswers = {forms::vbNo};

        row.leave();
        // Delivers the focus change before the messages are counted.
        QCoreApplication::processEvents();

        EXPECT_EQ(ui->Messages.size(), row.asks ? 1 : 0);
        // The text stays in every row, either because nothing was asked or because the answer was
        // No.
        EXPECT_EQ(box.text(), QStringLiteral("31.02.2026"));
        if (row.asks) {
            QTRY_VERIFY2(box.hasFocus(), "the focus comes back to the box");
        }
        // Hidden after each row, so the next row starts without it shown.
        otherWindow.hide();
    }
}

} // namespace
