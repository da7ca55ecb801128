/*
 * Marks a window as held by storing a boolean dynamic property on the widget itself; a null form
 * is ignored and reads as not held.
 */
#include "platform/navigator/FormHold.h"

#include <QVariant>
#include <QWidget>

namespace navigator {

namespace {
constexpr const char* HeldProperty = "navigatorHeldForm";
} // namespace

void HoldForm(QWidget* form, bool held) {
    if (form)
        form->setProperty(HeldProperty, held);
}

bool IsHeld(const QWidget* form) { return form && form->property(HeldProperty).toBool(); }

} // namespace navigator
