#include "platform/navigator/KeyRouter.h"

#include "platform/forms/ApplicationFilter.h"
#include "platform/forms/PushButtonKeys.h"
#include "platform/forms/TextBoxKeys.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace navigator {

namespace {

// The key a menu item shows after the tab of its caption.
QKeySequence ShownKey(const QAction* item) {
    const QString text = item->text();
    const qsizetype tab = text.lastIndexOf(QLatin1Char('\t'));
    return tab < 0 ? QKeySequence() : QKeySequence::fromString(text.mid(tab + 1), QKeySequence::PortableText);
}

QAction* ItemShowing(const QMenu* menu, const QKeySequence& pressed) {
    if (!menu->menuAction()->isVisible() || !menu->menuAction()->isEnabled())
        return nullptr;
    for (QAction* item : menu->actions()) {
        if (!item->isVisible() || !item->isEnabled() || item->isSeparator())
            continue;
        if (const QMenu* sub = item->menu()) {
            if (QAction* found = ItemShowing(sub, pressed))
                return found;
        } else if (item->shortcut().isEmpty() && !ShownKey(item).isEmpty() && ShownKey(item) == pressed) {
            return item;
        }
    }
    return nullptr;
}

// The item of the window's menu bar that shows the key after its caption, has no shortcut of its
// own (Qt fires those) and can be chosen now.
QAction* MenuItemShowing(const QWidget* window, const QKeyEvent& key) {
    const auto* main = qobject_cast<const QMainWindow*>(window);
    const auto* bar = main ? qobject_cast<const QMenuBar*>(main->menuWidget()) : nullptr;
    // A press that names no key (a character typed through a key remapped for it, a key without a
    // symbol) is no item's key, though items that show none would compare equal to it.
    if (!bar || key.key() == 0 || key.key() == Qt::Key_unknown)
        return nullptr;
    const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    for (const QAction* entry : bar->actions())
        if (const QMenu* menu = entry->menu())
            if (QAction* item = ItemShowing(menu, pressed))
                return item;
    return nullptr;
}

} // namespace

KeyRouter& KeyRouter::Instance() {
    static QPointer<KeyRouter> router;
    forms::InstallOnApplication(router, [] { return new KeyRouter; });
    return *router;
}

void KeyRouter::Register(XNavigator* navigator) { Instance().navigators_.append(navigator); }

void KeyRouter::Unregister(XNavigator* navigator) {
    if (qApp)
        Instance().navigators_.removeAll(navigator);
}

bool KeyRouter::IsPlainControl(const QWidget* widget) {
    if (!qobject_cast<const QLineEdit*>(widget) && !qobject_cast<const QTextEdit*>(widget) &&
        !qobject_cast<const QPlainTextEdit*>(widget) && !qobject_cast<const QAbstractSpinBox*>(widget) &&
        !qobject_cast<const QComboBox*>(widget) && !qobject_cast<const QAbstractButton*>(widget))
        return false;
    for (const QWidget* p = widget->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p))
            return false; // a grid's cell editor belongs to the grid
    return true;
}

XNavigator* KeyRouter::NavigatorOf(const QWidget* widget) const {
    for (const QPointer<XNavigator>& n : navigators_)
        if (n && n->ServesWindow(widget->window()))
            return n;
    return nullptr;
}

bool KeyRouter::PassedOn(const QEvent* event, QWidget* widget) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (event == press_ && key->timestamp() == pressTime_ && pressTarget_ && widget != pressTarget_ &&
        widget->isAncestorOf(pressTarget_))
        return true;
    press_ = event;
    pressTime_ = key->timestamp();
    pressTarget_ = widget;
    return false;
}

bool KeyRouter::ServeLeftKey(QWidget* widget, QKeyEvent& key) {
    QWidget* window = widget->window();
    if (widget != window && widget->parentWidget() != window)
        return false;
    if (forms::TextBoxTakesKey(pressTarget_, key))
        return false;
    XNavigator* navigator = NavigatorOf(widget);
    if (!navigator)
        return false;
    if (navigator->ServeKey(key))
        return true;
    QAction* item = MenuItemShowing(window, key);
    if (!item)
        return false;
    key.accept();
    item->trigger();
    return true;
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (PassedOn(event, widget))
        return ServeLeftKey(widget, *static_cast<QKeyEvent*>(event));
    if (!IsPlainControl(widget))
        return false; // the control has its say; what it leaves reaches the navigator at the frame
    if (qobject_cast<QPushButton*>(widget) && forms::PushButtonKeys::IsEnter(*static_cast<QKeyEvent*>(event)))
        return false; // Enter presses the button with the focus, not the dialog navigator's "edit"
    if (forms::TextBoxTakesKey(widget, *static_cast<QKeyEvent*>(event)))
        return false; // Ctrl+X cuts in a box being typed in
    XNavigator* navigator = NavigatorOf(widget);
    return navigator && navigator->ServeKey(*static_cast<QKeyEvent*>(event));
}

} // namespace navigator
