#pragma once

#include "dialogs/dlgSlownik.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXTableView.h"
#include "support/ModalAnswer.h"
#include "support/ScriptedUiSeam.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace testsupport {

// A key event as a keyboard sends it: to the control that has the focus when it comes. A key held
// down repeats as a release and a press of one moment, marked as a repeat or not.
inline void KeyToFocus(QEvent::Type type, Qt::Key key, bool repeat = false, quint64 timestamp = 0) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus) << "no control has the focus";
    QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
    event.setTimestamp(timestamp);
    QApplication::sendEvent(focus, &event);
}

// The next pick list runs modally and is answered from its own event loop as a person answers it:
// `typed` into the first filter box, clicked into first, and Enter, or (none typed) a click on the
// first row;
// then `key` goes down in the list, which chooses and closes it. Its release is the caller's to send,
// to wherever the focus is then.
inline void ChooseByKeyInNextPickList(ScriptedUiSeam& ui, const char* typed, Qt::Key key) {
    ui.DialogHandlers.push_back([typed, key](QDialog& shown) {
        auto* picker = qobject_cast<dlgSlownik*>(&shown);
        if (!picker) {
            ADD_FAILURE() << "not the pick list: " << shown.objectName().toStdString();
            return 0;
        }
        AnswerNextModal([picker, typed, key](QDialog&) {
            // A window counts as active while its owner is: the list's own activation is awaited.
            if (!QTest::qWaitFor([picker] { return QApplication::activeWindow() == picker; }))
                ADD_FAILURE() << "the pick list never became active";
            QTableView& table = picker->jgSlowniki->Table();
            if (typed) {
                auto* box = picker->findChild<QWidget*>(QStringLiteral("txtjgSlownikiFilter0"));
                if (!box) {
                    ADD_FAILURE() << "no filter box";
                    return;
                }
                QTest::mouseClick(box, Qt::LeftButton);
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
                KeyToFocus(QEvent::KeyPress, Qt::Key_Return);
                KeyToFocus(QEvent::KeyRelease, Qt::Key_Return);
            } else {
                int column = 0;
                while (table.isColumnHidden(column))
                    ++column;
                QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                                  table.visualRect(table.model()->index(0, column)).center());
            }
            EXPECT_EQ(QApplication::focusWidget(), &table);
            KeyToFocus(QEvent::KeyPress, key);
            EXPECT_FALSE(picker->isVisible()) << "the press chose";
        });
        return shown.exec();
    });
}

// The window system gives the activation back to the window under a closed pick list.
inline void ActivateAgain(QWidget& window) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }));
}

} // namespace testsupport
