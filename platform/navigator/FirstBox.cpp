#include "platform/navigator/FirstBox.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace navigator {

namespace {

// The box a control is, or is a part of: a combo's or a spin box's line, say. A cell editor of a
// list is the list's, not a box of the window.
QWidget* BoxOf(QWidget* control, const QWidget* window) {
    QWidget* box = control;
    for (QWidget* up = control->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (qobject_cast<QAbstractItemView*>(up))
            return nullptr;
        if (qobject_cast<QComboBox*>(up) || qobject_cast<QAbstractSpinBox*>(up))
            box = up;
    }
    return box;
}

bool TakesTyping(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return !line->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(box))
        return !rich->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(box))
        return !spin->isReadOnly();
    return qobject_cast<const QComboBox*>(box) != nullptr;
}

} // namespace

QWidget* FirstBox(QWidget* window) {
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!window->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        QWidget* box = BoxOf(w, window);
        if (box && box->isVisibleTo(window) && box->isEnabled() && TakesTyping(box))
            return box;
    }
    return nullptr;
}

} // namespace navigator
