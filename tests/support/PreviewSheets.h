#pragma once

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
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

} // namespace testsupport
