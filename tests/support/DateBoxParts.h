#pragma once

#include "support/Keyboard.h"
#include "support/Mouse.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPoint>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testsupport {

// A click on a part of a date or time box, through the window system, between its first two
// characters (where a caret would stand inside it).
inline void ClickOnPart(QDateTimeEdit* box, int part) {
    auto* line = box->findChild<QLineEdit*>();
    const QString text = line->text();
    int from = 0;
    for (int i = 0; i < part; ++i)
        from = int(text.indexOf(box->sectionText(box->sectionAt(i)), from)) + int(box->sectionText(box->sectionAt(i)).size());
    const int wanted = int(text.indexOf(box->sectionText(box->sectionAt(part)), from)) + 1;
    QPoint at(0, line->height() / 2);
    for (int x = 0; x < line->width(); ++x)
        if (line->cursorPositionAt(QPoint(x, at.y())) == wanted) {
            at.setX(x);
            break;
        }
    mouse::Down(line, at);
    mouse::Up(line, at);
}

// The offscreen platform makes a popup menu the active window, and the box loses its focus as if its
// window had been left; under a window manager the box keeps it while its menu is open. Here it
// keeps it too, so the box shows after its menu what a person sees.
struct PopupTakesNoActivation : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::FocusOut &&
               static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason &&
               qobject_cast<QMenu*>(QApplication::activeWindow());
    }
};

// Opens the box's context menu by the right button, through the window system, and chooses the
// item of Qt's line edit named `action` ("Cu&t", "Delete"); false when it was not there enabled.
inline bool ChooseFromContextMenu(QDateTimeEdit* box, const char* action) {
    PopupTakesNoActivation popup;
    box->installEventFilter(&popup);
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* item : menu->actions())
            if (item->text().section(u'\t', 0, 0) == QLineEdit::tr(action) && item->isEnabled()) {
                chosen = true;
                item->trigger();
                break;
            }
        menu->close();
    });
    auto* line = box->findChild<QLineEdit*>();
    mouse::Down(line, line->rect().center(), Qt::RightButton);
    mouse::Up(line, line->rect().center(), Qt::RightButton);
    box->removeEventFilter(&popup);
    // The window is active again once its menu has gone, as under a window manager.
    box->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(box->window()));
    return chosen;
}

// A click on the first part or the last.
inline void ClickPart(QDateTimeEdit* box, bool last) { ClickOnPart(box, last ? box->sectionCount() - 1 : 0); }

// The control that Tab (next) or Shift+Tab reaches from the box in its window, skipping its own
// parts; nullptr when there is none.
inline QWidget* TabNeighbour(QWidget* box, bool next) {
    QWidget* w = box;
    for (int i = 0; i < 1000; ++i) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == box)
            return nullptr;
        if (box->isAncestorOf(w) || w->window() != box->window())
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && w->isVisible() && !w->focusProxy())
            return w;
    }
    return nullptr;
}

// How the person comes into a date or time box, and where they go from there.
struct DateBoxMove {
    std::string entry; // "a click on its first part", "a click on its last part", "Tab", "Shift+Tab"
    bool forward;      // left by Tab, or by Shift+Tab
};
inline std::vector<DateBoxMove> DateBoxMoves() {
    std::vector<DateBoxMove> moves;
    for (const char* entry : {"a click on its first part", "a click on its last part", "Tab", "Shift+Tab"})
        for (bool forward : {true, false})
            moves.push_back({entry, forward});
    return moves;
}

// Comes into the box as `move` says, through the window system; false when the box then has no
// focus.
inline bool EnterDateBox(QDateTimeEdit* box, const DateBoxMove& move) {
    if (move.entry == "Tab" || move.entry == "Shift+Tab") {
        const bool byTab = move.entry == "Tab";
        QWidget* from = TabNeighbour(box, !byTab);
        if (!from)
            return false;
        from->setFocus(byTab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        if (byTab)
            keyboard::Press(Qt::Key_Tab);
        else
            keyboard::Chord({Qt::Key_Shift}, Qt::Key_Backtab);
    } else {
        ClickPart(box, move.entry == "a click on its last part");
    }
    return QApplication::focusWidget() == box;
}

// Leaves the box by one Tab or Shift+Tab; true when the focus then is outside it.
inline bool LeaveDateBox(QDateTimeEdit* box, bool forward) {
    if (forward)
        keyboard::Press(Qt::Key_Tab);
    else
        keyboard::Chord({Qt::Key_Shift}, Qt::Key_Backtab);
    QWidget* focus = QApplication::focusWidget();
    return focus && focus != box && !box->isAncestorOf(focus);
}

// Typing into a date or time box as a person does: how the box is entered (a click on one of its
// parts, Tab or Shift+Tab), a key pressed then (an arrow, Backspace, Delete), the keys typed, and
// what the box shows afterwards; digits that make no value are refused with a beep.
constexpr int ByTab = -1;
constexpr int ByShiftTab = -2;
struct PartTyping {
    std::string name;
    int clickedPart;  // ByTab, ByShiftTab or the part clicked
    Qt::Key key;      // Qt::Key_unknown: none
    QString typed;
    QString shown;
    Qt::Key held = Qt::Key_unknown; // a modifier held with `key`
    bool refused = false;           // some digits made no value: a beep, and the box shows the rest
};

// Over a date shown as 2026-12-16 ("yyyy-MM-dd").
inline std::vector<PartTyping> DatePartTypings() {
    const Qt::Key none = Qt::Key_unknown;
    return {
        {"a click on the day, 24", 2, none, QStringLiteral("24"), QStringLiteral("2026-12-24")},
        {"a click on the month, 03", 1, none, QStringLiteral("03"), QStringLiteral("2026-03-16")},
        {"a click on the year, 2027", 0, none, QStringLiteral("2027"), QStringLiteral("2027-12-16")},
        {"Tab, 2026-12-24", ByTab, none, QStringLiteral("2026-12-24"), QStringLiteral("2026-12-24")},
        {"Tab, 20261224", ByTab, none, QStringLiteral("20261224"), QStringLiteral("2026-12-24")},
        {"Tab, 2027-3-9", ByTab, none, QStringLiteral("2027-3-9"), QStringLiteral("2027-03-09")},
        {"Tab, Right, 05", ByTab, Qt::Key_Right, QStringLiteral("05"), QStringLiteral("2026-05-16")},
        {"a click on the day, Left, 11", 2, Qt::Key_Left, QStringLiteral("11"), QStringLiteral("2026-11-16")},
        {"a click on the day, 32: no day 32", 2, none, QStringLiteral("32"), QStringLiteral("2026-12-16"), none, true},
        {"Tab, 2026-11-31: no 31st of November", ByTab, none, QStringLiteral("2026-11-31"),
         QStringLiteral("2026-11-16"), none, true},
        {"Tab, 2026-02-31: no 31st of February", ByTab, none, QStringLiteral("2026-02-31"),
         QStringLiteral("2026-02-16"), none, true},
        {"Tab, 2026-02-29: no 29th of February in 2026", ByTab, none, QStringLiteral("2026-02-29"),
         QStringLiteral("2026-02-16"), none, true},
        {"Tab, 0099-05-05: no year 99", ByTab, none, QStringLiteral("0099-05-05"), QStringLiteral("2026-12-16"), none,
         true},
        {"Tab, 2026-13-40: no month 13, no day 40", ByTab, none, QStringLiteral("2026-13-40"),
         QStringLiteral("2026-12-16"), none, true},
        {"a click on the day, 40: no day 40", 2, none, QStringLiteral("40"), QStringLiteral("2026-12-16"), none, true},
        {"Tab, 2026-05-40: no day 40", ByTab, none, QStringLiteral("2026-05-40"), QStringLiteral("2026-05-16"), none,
         true},
        {"Shift+Tab, 2027-01-05", ByShiftTab, none, QStringLiteral("2027-01-05"), QStringLiteral("2027-01-05")},
        {"Shift+Tab, 20270105", ByShiftTab, none, QStringLiteral("20270105"), QStringLiteral("2027-01-05")},
        {"a click on the day, Backspace", 2, Qt::Key_Backspace, QString(), QStringLiteral("2026-12-16")},
        {"a click on the month, Delete", 1, Qt::Key_Delete, QString(), QStringLiteral("2026-12-16")},
        {"a click on the day, Backspace, 24", 2, Qt::Key_Backspace, QStringLiteral("24"), QStringLiteral("2026-12-24")},
        {"a click on the day, Ctrl+X", 2, Qt::Key_X, QString(), QStringLiteral("2026-12-16"), Qt::Key_Control},
    };
}

// Over a time shown as 07:30 ("HH:mm").
inline std::vector<PartTyping> TimePartTypings() {
    const Qt::Key none = Qt::Key_unknown;
    return {
        {"a click on the hours, 09", 0, none, QStringLiteral("09"), QStringLiteral("09:30")},
        {"a click on the hours, 0815", 0, none, QStringLiteral("0815"), QStringLiteral("08:15")},
        {"a click on the hours, 09:15", 0, none, QStringLiteral("09:15"), QStringLiteral("09:15")},
        {"a click on the minutes, 45", 1, none, QStringLiteral("45"), QStringLiteral("07:45")},
        {"Tab, 1045", ByTab, none, QStringLiteral("1045"), QStringLiteral("10:45")},
        {"Tab, 10:45", ByTab, none, QStringLiteral("10:45"), QStringLiteral("10:45")},
        {"Tab, Right, 05", ByTab, Qt::Key_Right, QStringLiteral("05"), QStringLiteral("07:05")},
        {"a click on the minutes, Left, 11", 1, Qt::Key_Left, QStringLiteral("11"), QStringLiteral("11:30")},
        {"a click on the hours, 24: no hour 24", 0, none, QStringLiteral("24"), QStringLiteral("07:30"), none, true},
        {"a click on the minutes, 61: no minutes 61", 1, none, QStringLiteral("61"), QStringLiteral("07:30"), none, true},
        {"Tab, 17:61: no minutes 61", ByTab, none, QStringLiteral("17:61"), QStringLiteral("17:30"), none, true},
        {"Shift+Tab, 9:15", ByShiftTab, none, QStringLiteral("9:15"), QStringLiteral("09:15")},
        {"Shift+Tab, 0915", ByShiftTab, none, QStringLiteral("0915"), QStringLiteral("09:15")},
        {"a click on the minutes, Backspace", 1, Qt::Key_Backspace, QString(), QStringLiteral("07:30")},
        {"a click on the hours, Delete", 0, Qt::Key_Delete, QString(), QStringLiteral("07:30")},
        {"a click on the minutes, Shift+Delete", 1, Qt::Key_Delete, QString(), QStringLiteral("07:30"), Qt::Key_Shift},
    };
}

// Enters the box and types as `typing` says, through the window system; false when the box then
// has no focus.
inline bool TypeIntoParts(QDateTimeEdit* box, const PartTyping& typing) {
    if (typing.clickedPart >= 0)
        ClickOnPart(box, typing.clickedPart);
    else if (!EnterDateBox(box, {typing.clickedPart == ByTab ? "Tab" : "Shift+Tab", true}))
        return false;
    if (QApplication::focusWidget() != box)
        return false;
    if (typing.held != Qt::Key_unknown)
        keyboard::Chord({typing.held}, typing.key);
    else if (typing.key != Qt::Key_unknown)
        keyboard::Press(typing.key);
    keyboard::Type(typing.typed);
    return true;
}

// Types into the box as `typing` says and saves by F12: the box shows what was meant, before and
// after, and `stored` reads the same back; `beeps` counts the beeps heard.
inline void TypeAndSave(QDateTimeEdit* box, const PartTyping& typing, const std::function<QString()>& stored,
                        const std::function<int()>& beeps) {
    const int before = beeps();
    ASSERT_TRUE(TypeIntoParts(box, typing));
    EXPECT_EQ(box->text().toStdString(), typing.shown.toStdString());
    EXPECT_EQ(beeps() > before, typing.refused);
    keyboard::Press(Qt::Key_F12);
    EXPECT_EQ(box->text().toStdString(), typing.shown.toStdString());
    EXPECT_EQ(stored().toStdString(), typing.shown.toStdString());
}

} // namespace testsupport
