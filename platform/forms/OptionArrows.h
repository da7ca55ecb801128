#pragma once

#include <QPointer>

class QAbstractButton;
class QEvent;
class QObject;

namespace forms {

// An arrow key in a group of option buttons chooses the option it moves to, as on the original
// platform. Qt chooses it only when the option left was chosen; from an option not chosen (where
// Tab may bring the focus) the arrow moved the focus alone, and Space was needed.
class OptionArrows {
public:
    // Sees every key press and focus change of the application (ControlHabits passes them on).
    void Notice(QObject* watched, QEvent* event);

private:
    QPointer<QAbstractButton> from_; // the option an arrow is moving from
};

} // namespace forms
