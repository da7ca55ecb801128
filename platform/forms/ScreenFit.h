#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

namespace forms {

// The room a window has on the screen: the primary screen's available area, less the window's
// frame. A window opens within it: one whose design needs more opens as large as the room and its
// contents scroll, so that every control can still be reached. A window that fits is left as it is.
class ScreenFit {
public:
    // The available area of the primary screen, or the one a test set.
    static QRect Area();
    static void SetArea(const std::optional<QRect>& area);

    // The size the inside of a window may take: the area less the window's frame.
    static QSize Room(QWidget* window);
    // Before a window is shown: when its design (its size, or the size its layout asks for) does
    // not fit the room, it takes the room, centred in the area; when it cannot be made that small
    // (a fixed size, a layout's minimum), its controls move into a scroll area that fills it.
    static void Fit(QWidget* window);
    // The same within a room given (a child window's in the main window's area): true when the
    // design did not fit, or the window was fitted before, and it is now as large as the room allows.
    static bool FitInto(QWidget* window, QSize design, const QSize& room);
    // The window, its frame included, centred in the area; one larger than the area from its top
    // left corner.
    static void Centre(QWidget* window);

private:
    // The size of a window whose controls scroll in the room.
    static QSize Scrolled(QWidget* scroll, const QSize& design, const QSize& room);
    // The frame around a window's inside: what the window system reports, at least a title bar.
    static QMargins Frame(QWidget* window);
};

} // namespace forms
