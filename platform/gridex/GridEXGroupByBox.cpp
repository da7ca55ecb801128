/*
 * Paints the group-by box and turns mouse presses and releases on it into changes to the grid's
 * grouping. Button geometry is never stored. ButtonRects recomputes it from the grid's current
 * groups and font on every paint, press and drop query, so it always matches the groups of that
 * moment. A press records which button it hit (from 1) and where. The release then decides:
 * outside the box the column is ungrouped, a short move flips the group's sort order, and anything
 * else does nothing.
 */
#include "platform/gridex/GridEXGroupByBox.h"

#include "platform/gridex/GridEX.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace gridex {

namespace {
// Left inset of the first button and of the info text, and half of the extra height that sizeHint
// adds around a text line.
constexpr int Margin = 4;
// Horizontal space between neighbouring buttons; paintEvent draws a connecting line across it.
constexpr int Gap = 8;
} // namespace

GridEXGroupByBox::GridEXGroupByBox(GridEX& grid) : QFrame(&grid), grid_(grid) {
    setFrameShape(QFrame::StyledPanel);
    setBackgroundRole(QPalette::Dark);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize GridEXGroupByBox::sizeHint() const {
    // One text line, plus Margin above and below, plus 10 more pixels, so that a button of text
    // height + 6 fits with room. For example, a 16-pixel font gives 16 + 8 + 10 = 34. The width is
    // only a hint, since the horizontal policy is Expanding.
    return {200, fontMetrics().height() + 2 * Margin + 10};
}

void GridEXGroupByBox::Refresh() { update(); }

// Falls back to the group's column key when no column has that key. Appends a down triangle for
// descending order and an up triangle for anything else.
QString GridEXGroupByBox::ButtonText(int group) const {
    const GridEXSortItem& item = grid_.Groups().Item(group);
    const GridEXColumn* column = grid_.Columns().Find(item.ColumnKey);
    const QString caption = column ? column->Caption() : item.ColumnKey;
    return caption + (item.SortOrder == jgexSortDescending ? QStringLiteral("  \u25BC") : QStringLiteral("  \u25B2"));
}

// Buttons run left to right from Margin, each as wide as its text plus 16, and are centred
// vertically. Entry i is group i + 1. For example, text widths 44 and 64 give buttons 60 and 80
// wide, at x = 4 and x = 4 + 60 + 8 = 72.
QVector<QRect> GridEXGroupByBox::ButtonRects() const {
    QVector<QRect> rects;
    const int h = fontMetrics().height() + 6;
    int x = Margin;
    for (int g = 1; g <= grid_.Groups().Count(); ++g) {
        const int w = fontMetrics().horizontalAdvance(ButtonText(g)) + 16;
        rects.append(QRect(x, (height() - h) / 2, w, h));
        x += w + Gap;
    }
    return rects;
}

// Returns the 1-based slot in front of the first button whose centre lies right of the point, or
// one past the last group. With no groups it returns 1. A point between the centres of the first
// and second buttons gives 2.
int GridEXGroupByBox::DropPosition(const QPoint& at) const {
    const QVector<QRect> rects = ButtonRects();
    for (int i = 0; i < rects.size(); ++i)
        if (at.x() < rects[i].center().x())
            return i + 1;
    return rects.size() + 1;
}

void GridEXGroupByBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QVector<QRect> rects = ButtonRects();
    // With no groups the box shows only the grid's info text, in the Light colour, left-aligned
    // and vertically centred.
    if (rects.isEmpty()) {
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(rect().adjusted(Margin + 2, 0, -Margin, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         grid_.GroupByBoxInfoText());
        return;
    }
    for (int i = 0; i < rects.size(); ++i) {
        const QRect r = rects[i];
        painter.fillRect(r, palette().button());
        painter.setPen(palette().color(QPalette::Shadow));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(r, Qt::AlignCenter, ButtonText(i + 1));
        // A Light-coloured line joins each button's vertical middle to the next button across the
        // Gap; the last button has none.
        if (i + 1 < rects.size()) {
            const int y = r.center().y();
            painter.setPen(palette().color(QPalette::Light));
            painter.drawLine(r.right() + 1, y, rects[i + 1].left() - 1, y);
        }
    }
}

void GridEXGroupByBox::mousePressEvent(QMouseEvent* event) {
    // Reset first, so a press that misses every button leaves nothing for the release to act on.
    pressed_ = -1;
    const QVector<QRect> rects = ButtonRects();
    for (int i = 0; i < rects.size(); ++i)
        if (rects[i].contains(event->position().toPoint()))
            pressed_ = i + 1;
    // The press point is kept even off a button; the release measures its distance from it to tell
    // a click from a drag.
    pressedAt_ = event->position().toPoint();
    QFrame::mousePressEvent(event);
}

void GridEXGroupByBox::mouseReleaseEvent(QMouseEvent* event) {
    // The pressed group is taken and cleared before anything else, so a later release without a
    // fresh press acts on nothing.
    const int group = pressed_;
    pressed_ = -1;
    QFrame::mouseReleaseEvent(event);
    // The groups may have changed since the press, so the index is checked again against the
    // current count. Only a left-button release acts.
    if (group < 1 || group > grid_.Groups().Count() || event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const QString key = grid_.Groups().Item(group).ColumnKey;
    // Released outside the box's own rectangle: the button was dragged out, so that column stops
    // being grouped.
    if (!rect().contains(at)) {
        grid_.UngroupColumn(key);
    } else if ((at - pressedAt_).manhattanLength() < QApplication::startDragDistance()) {
        QList<GridEXSortItem> groups = grid_.Groups().All();
        groups[group - 1].SortOrder = groups[group - 1].SortOrder == jgexSortDescending ? jgexSortAscending : jgexSortDescending;
        grid_.Groups().SetAll(groups);
        grid_.ApplyGrouping();
    }
}

} // namespace gridex
