/*
 * Draws a visible focus mark on push buttons and scroll areas with Qt's focus indication on in
 * every window from the moment it shows. Install puts a single instance in place as both the
 * application style and an application-wide event filter. The filter switches the indication on.
 * drawControl lets the base style draw and then adds a highlight-coloured ring.
 */
#include "platform/forms/FocusMarks.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

namespace forms {

namespace {

void Ring(QPainter* painter, const QRect& rect, const QColor& colour) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(colour, 1));
    painter->setBrush(Qt::NoBrush);
    // Shrinking by one keeps the one-pixel outline inside the rect: for a 100-wide rect the lines
    // fall on x 0 and 99, not 100.
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

} // namespace

void FocusMarks::Install() {
    // A second call finds the style already installed and changes nothing.
    if (dynamic_cast<FocusMarks*>(QApplication::style()))
        return;
    auto* style = new FocusMarks;
    QApplication::setStyle(style);
    qApp->installEventFilter(style);
}

bool FocusMarks::eventFilter(QObject* watched, QEvent* event) {
    // Qt's style draws the focus only in a window where it has moved by the keyboard.
    if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
        static_cast<QWidget*>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
    // Returning false lets every event, the Show included, go on to its receiver.
    return false;
}

void FocusMarks::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    // The base drawing comes first so that the ring lies on top of it.
    QProxyStyle::drawControl(element, option, painter, widget);
    if (!(option->state & State_HasFocus))
        return;
    const QColor highlight = option->palette.color(QPalette::Highlight);
    // The button's ring sits 3 pixels inside each edge: an 80×24 button gets a 74×18 ring.
    if (element == CE_PushButton && qobject_cast<const QPushButton*>(widget))
        Ring(painter, option->rect.adjusted(3, 3, -3, -3), highlight);
    else if (element == CE_ShapedFrame && qobject_cast<const QAbstractScrollArea*>(widget))
        Ring(painter, option->rect, highlight);
}

} // namespace forms
