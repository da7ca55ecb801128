#pragma once

#include "platform/forms/KeyCodes.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace forms {

// Where and with which of Shift, Ctrl and Alt each key last went down. A key-up handler reads its
// key through KeyUp, so that one press of a combination is one action: Ctrl down, F3 down, Ctrl up,
// F3 up is Ctrl+F3 on the release too, not F3 alone; and a key that went down in another window
// (which the press closed or opened) does nothing here. A key held down repeats only in the window
// it went down in: its repeats that reach another window are dropped before any handler sees them.
class KeyPresses : public QObject {
public:
    // Watches the key presses of the whole program, before every key preview installed so far; a
    // window whose key-up handlers read KeyUp calls it once its own key preview is in place. A press
    // that a key preview or the navigator takes is seen too.
    static void Watch();

    // The release as a key-up handler sees it: the shift bits held when the key went down or when it
    // came up; KeyCode 0 when the key did not go down in `form` (the form itself or a control in it).
    static VbKey KeyUp(const QKeyEvent& release, const QWidget* form);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyPresses() = default;
    static KeyPresses& Instance();

    struct Press {
        QPointer<QWidget> Target;
        QPointer<QWidget> Window;
        int Shift = 0;
    };
    QHash<int, Press> presses_; // Qt's key code → its last press
    QHash<int, quint64> releasedAt_; // Qt's key code → the time of its last release
    const QEvent* lastEvent_ = nullptr;
};

} // namespace forms
