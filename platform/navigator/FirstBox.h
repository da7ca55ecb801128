#pragma once

class QWidget;

namespace navigator {

// The first box of a window: the first control in its tab order that takes typing and is open to
// it now (shown, enabled, not read-only), a box's own parts counting as the box; none when it has
// no such control.
QWidget* FirstBox(QWidget* window);

} // namespace navigator
