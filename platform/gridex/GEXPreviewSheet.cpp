/*
 * Draws one preview sheet as white paper with a thin grey frame and plays its kept page onto it.
 * The item caches its drawing in device coordinates.
 */
#include "platform/gridex/GEXPreviewSheet.h"

#include "platform/gridex/GEXPreviewPages.h"

#include <QPainter>

namespace gridex {

GEXPreviewSheet::GEXPreviewSheet(const GEXPreviewPages& pages, int page) : pages_(pages), page_(page) {
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

QRectF GEXPreviewSheet::boundingRect() const { return QRectF(QPointF(0, 0), pages_.SheetSize()); }

void GEXPreviewSheet::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF sheet = boundingRect();
    painter->fillRect(sheet, Qt::white);
    painter->setPen(QPen(Qt::darkGray, 0));
    painter->drawRect(sheet);
    // The clip keeps anything the page draws past the paper off the gaps and the neighbouring
    // sheets.
    painter->setClipRect(sheet);
    pages_.Play(page_, *painter);
}

} // namespace gridex
