/*
 * Remembers the last event's address, type and timestamp to spot the same event passing again, and
 * keeps a set of keys whose press stopped at a control.
 */
#include "platform/forms/PreviewedKeys.h"

#include <QKeyEvent>
#include <QWidget>

namespace forms {

PreviewedKeys::Seen PreviewedKeys::See(const QWidget* window, const QWidget* widget, const QKeyEvent& key) {
    const bool press = key.type() == QEvent::KeyPress;
    // A press seen again has come up to a parent, so the control left the key and it is no longer
    // taken.
    if (&key == last_ && key.type() == lastType_ && key.timestamp() == lastTime_) {
        if (press)
            taken_.remove(key.key());
        return Seen::Again;
    }
    last_ = &key;
    lastType_ = key.type();
    lastTime_ = key.timestamp();
    if (press) {
        if (widget != window)
            taken_.insert(key.key());
        else
            taken_.remove(key.key());
        return Seen::Press;
    }
    return taken_.remove(key.key()) ? Seen::ReleaseOfTaken : Seen::Release;
}

} // namespace forms
