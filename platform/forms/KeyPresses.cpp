#include "platform/forms/KeyPresses.h"

#include "platform/forms/ApplicationFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace forms {

KeyPresses& KeyPresses::Instance() {
    static QPointer<KeyPresses> presses;
    InstallOnApplication(presses, [] { return new KeyPresses; });
    return *presses;
}

// Installed again, it acts before the key previews installed since.
void KeyPresses::Watch() {
    qApp->installEventFilter(&Instance());
}

VbKey KeyPresses::KeyUp(const QKeyEvent& release, const QWidget* form) {
    VbKey key = VbKeyFromEvent(release);
    const Press press = Instance().presses_.value(release.key());
    if (!form || !press.Target || (press.Target != form && !form->isAncestorOf(press.Target)))
        key.KeyCode = 0;
    key.Shift |= press.Shift;
    return key;
}

bool KeyPresses::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) ||
        !watched->isWidgetType())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = static_cast<QWidget*>(watched);
    // A key held down repeats as a release and a press at the same moment; the window system marks
    // only some of them as repeats. A repeat is the same press: it keeps the press's place, and acts
    // nowhere else.
    const bool repeat = key->isAutoRepeat() || (type != QEvent::KeyRelease && key->timestamp() != 0 &&
                                                 key->timestamp() == releasedAt_.value(key->key()));
    if (repeat) {
        const Press& held = presses_[key->key()];
        return type != QEvent::ShortcutOverride && held.Window != widget->window();
    }
    if (type == QEvent::KeyRelease) {
        releasedAt_.insert(key->key(), key->timestamp());
        return false;
    }
    const Press press{widget, widget->window(), VbShift(key->modifiers())};
    // An event passed on to the parents comes here again: the first widget is the one it went to.
    const Press& last = presses_[key->key()];
    if (event == lastEvent_ && last.Shift == press.Shift && last.Target && widget->isAncestorOf(last.Target))
        return false;
    lastEvent_ = event;
    presses_.insert(key->key(), press);
    return false;
}

} // namespace forms
