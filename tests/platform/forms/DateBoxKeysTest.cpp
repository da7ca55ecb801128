// The calendar of a date box drops down from the keyboard by Alt+Down and by F4, at the box's date;
// a day chosen there by the arrows and Enter becomes the box's date. Keys go through the window
// system.
#include "platform/forms/DateBox.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace testsupport;

TEST(DateBoxKeys, AltDownAndF4OpenTheCalendar) {
    for (const bool altDown : {true, false}) {
        SCOPED_TRACE(altDown ? "Alt+Down" : "F4");
        QDialog dialog;
        auto* box = new forms::DateBox(QStringLiteral("dd.MM.yyyy"), &dialog);
        (new QVBoxLayout(&dialog))->addWidget(box);
        box->setDate(QDate(2026, 12, 14));
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        box->setFocus(Qt::TabFocusReason);
        if (altDown)
            keyboard::Chord({Qt::Key_Alt}, Qt::Key_Down);
        else
            keyboard::Press(Qt::Key_F4);
        ASSERT_TRUE(box->IsCalendarOpen());
        keyboard::Press(Qt::Key_Right);
        keyboard::Press(Qt::Key_Return);
        EXPECT_FALSE(box->IsCalendarOpen());
        EXPECT_EQ(box->date(), QDate(2026, 12, 15));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box; }, 1000));
        EXPECT_TRUE(dialog.isVisible());
    }
}
