/*
 * Filters every event of the application from its construction and notes the first sign that a
 * window was blocked.
 */
#include "platform/forms/ModalWatch.h"

#include <QCoreApplication>
#include <QEvent>

namespace forms {

ModalWatch::ModalWatch() { qApp->installEventFilter(this); }

bool ModalWatch::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() == QEvent::WindowBlocked)
        opened_ = true;
    // Never consumes an event.
    return false;
}

} // namespace forms
