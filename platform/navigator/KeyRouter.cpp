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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace navigator {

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

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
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
