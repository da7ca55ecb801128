#include "frame/MainShortcuts.h"

#include "platform/forms/TextBoxKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

MainShortcuts::MainShortcuts(QWidget* window, const QList<QMenu*>& menus) : QObject(window), window_(window) {
    for (QMenu* menu : menus)
        menus_ << menu;
    qApp->installEventFilter(this);
}

bool MainShortcuts::ItemUsable(const QMenu* menu, const QAction* item) {
    return menu->menuAction()->isVisible() && menu->menuAction()->isEnabled() && item->isVisible() && item->isEnabled();
}

bool MainShortcuts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType() || !window_ ||
        static_cast<QWidget*>(watched)->window() != window_)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (forms::TextBoxTakesKey(static_cast<QWidget*>(watched), *key)) {
        // The box has the key whether or not it claims it itself (a locked box of several lines
        // does not).
        event->accept();
        return true;
    }
    const QKeySequence pressed(key->keyCombination());
    for (const QPointer<QMenu>& menu : menus_)
        if (menu)
            for (const QAction* item : menu->actions())
                if (!item->shortcut().isEmpty() && item->shortcut() == pressed && ItemUsable(menu, item)) {
                    // The control does not claim the key, so the menu's shortcut fires.
                    event->ignore();
                    return true;
                }
    return false;
}
