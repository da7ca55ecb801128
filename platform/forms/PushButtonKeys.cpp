#include "platform/forms/PushButtonKeys.h"

#include "platform/forms/ApplicationFilter.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace forms {

void PushButtonKeys::Install() {
    static QPointer<PushButtonKeys> filter;
    InstallOnApplication(filter, [] { return new PushButtonKeys; });
}

bool PushButtonKeys::IsEnter(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool PushButtonKeys::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button)
        return false;
    // Before the button shows, so before its dialog looks for a default among the auto-default
    // buttons or the button takes the default on getting the focus.
    if (event->type() == QEvent::Polish) {
        button->setAutoDefault(false);
        return false;
    }
    if (event->type() != QEvent::KeyPress || !button->hasFocus() || !IsEnter(*static_cast<QKeyEvent*>(event)))
        return false;
    // Taken here even when the button cannot be pressed now: Enter on a button never reaches the
    // dialog's default button instead.
    event->accept();
    if (button->isEnabled() && button->isVisible())
        button->click();
    return true;
}

} // namespace forms
