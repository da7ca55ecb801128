#pragma once

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QStringList>
#include <algorithm>

namespace testsupport {

// Where the top edge of the first sheet stands in a preview's view (0: at the view's top).
inline int FirstSheetTop(QGraphicsView& view) {
    double top = 1e9;
    for (QGraphicsItem* item : view.scene()->items())
        if (!item->parentItem())
            top = std::min(top, item->sceneBoundingRect().top());
    return view.mapFromScene(QPointF(0, top)).y();
}

// The texts each sheet of a preview's view shows, a page's in the order drawn: every sheet is
// painted as the view paints it, and a text counts only where it can be seen, on its sheet and
// inside its clip.
std::vector<QStringList> ShownPageTexts(QGraphicsView& view);

} // namespace testsupport
