/*
 * An application-wide event filter that stops Ctrl+Tab, Ctrl+Shift+Tab and mouse clicks from
 * switching the navigator's MDI child window while the navigator refuses a switch. In text boxes
 * that move focus on Tab, Ctrl+Tab moves the focus instead.
 */
#include "platform/navigator/WindowSwitchGuard.h"

#include "platform/forms/TextBoxKeyFilter.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace navigator {

WindowSwitchGuard::WindowSwitchGuard(XNavigator* navigator, QMdiArea* area)
    : QObject(navigator), navigator_(navigator), area_(area) {
    qApp->installEventFilter(this);
}

QMdiSubWindow* WindowSwitchGuard::ChildWindowOf(QObject* object) const {
    if (!area_ || !object->isWidgetType())
        return nullptr;
    // Climbs from the object to its sub window and stops at a top-level window; a sub window of
    // another area counts as none.
    for (auto* w = static_cast<QWidget*>(object); w; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub->mdiArea() == area_ ? sub : nullptr;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool WindowSwitchGuard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) || !(key->modifiers() & Qt::ControlModifier) ||
            !ChildWindowOf(watched))
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (forms::TextBoxKeyFilter::MovesFocusOnTab(widget))
            return event->type() == QEvent::KeyPress ? forms::TextBoxKeyFilter::MoveFocusOnTab(widget, *key) : true;
        return !navigator_->WindowSwitchAllowed();
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        QMdiSubWindow* sub = ChildWindowOf(watched);
        // A click inside the active form's own window always passes.
        return sub && sub->widget() != navigator_->ActiveForm() && !navigator_->WindowSwitchAllowed();
    }
    default:
        return false;
    }
}

} // namespace navigator
