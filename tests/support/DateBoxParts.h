#pragma once

#include "support/Keyboard.h"
#include "support/Mouse.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPoint>
#include <string>
#include <vector>

namespace testsupport {

// A click on a part of a date or time box, through the window system: on the first part's first
// character, or the last part's last.
inline void ClickPart(QDateTimeEdit* box, bool last) {
    auto* line = box->findChild<QLineEdit*>();
    const int wanted = last ? int(line->text().size()) - 1 : 1;
    QPoint at(0, line->height() / 2);
    for (int x = 0; x < line->width(); ++x)
        if (line->cursorPositionAt(QPoint(x, at.y())) == wanted) {
            at.setX(x);
            break;
        }
    mouse::Down(line, at);
    mouse::Up(line, at);
}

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

} // namespace testsupport
