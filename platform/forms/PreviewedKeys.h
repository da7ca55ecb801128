#pragma once

#include <QSet>

class QEvent;
class QKeyEvent;
class QWidget;

namespace forms {

// What a window's key preview makes of a key event it sees: an event passed on to the parents of
// the control it went to passes the preview once for every one of them, and counts once; its
// coming up says that the control left the key. A release whose press the control took (a grid
// confirming its row on F12, cancelling it on Esc) is told apart, so that a key-up handler of the
// window does not act on it again: one press, one action.
class PreviewedKeys {
public:
    enum class Seen {
        Again,          // the same event on its way up: nothing new
        Press,          // a press, first seen
        Release,        // a release, first seen
        ReleaseOfTaken, // a release whose press the control it went to took
    };

    // `window`: the window previewing; `widget`: where the event is now.
    Seen See(const QWidget* window, const QWidget* widget, const QKeyEvent& key);

private:
    QSet<int> taken_; // Qt's codes of the keys whose last press stopped at the control it went to
    const QEvent* last_ = nullptr;
    int lastType_ = 0;
    quint64 lastTime_ = 0;
};

} // namespace forms
