#pragma once

#include <QGraphicsItem>

namespace gridex {

class GEXPreviewPages;

// One sheet of a print preview: white paper with its page drawn from the kept pages when it
// comes into view. The view keeps a few drawn sheets in its cache, never all of them.
class GEXPreviewSheet : public QGraphicsItem {
public:
    GEXPreviewSheet(const GEXPreviewPages& pages, int page);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    const GEXPreviewPages& pages_;
    int page_;
};

} // namespace gridex
