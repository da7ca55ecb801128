#include "platform/gridex/GEXPreviewRecorder.h"

#include <QPainterPath>

namespace gridex {

GEXPreviewRecorder::GEXPreviewRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}

GEXPreviewRecorder::~GEXPreviewRecorder() {
    if (painter_.isActive())
        painter_.end();
}

void GEXPreviewRecorder::StartPicture() {
    picture_ = QPicture();
    painter_.begin(&picture_);
}

void GEXPreviewRecorder::KeepPicture() {
    painter_.end();
    // Fast compression: the texts and fonts of a page repeat a great deal. The compressed page
    // comes in a buffer as large as the picture: it keeps only what it needs.
    QByteArray page = qCompress(QByteArray(picture_.data(), picture_.size()), 1);
    page.squeeze();
    pages_.push_back(std::move(page));
    picture_ = QPicture();
}

bool GEXPreviewRecorder::begin(QPaintDevice*) {
    pages_.clear();
    StartPicture();
    return true;
}

bool GEXPreviewRecorder::end() {
    KeepPicture();
    return true;
}

void GEXPreviewRecorder::NewPage() {
    if (!isActive())
        return;
    KeepPicture();
    StartPicture();
    // The new page's picture starts bare: the painter's present state goes into it at the next
    // drawing, as it stands. A clip ends with its page: the printout's drawing sets none across one.
    setDirty(QPaintEngine::DirtyFlags(QPaintEngine::AllDirty) &
             ~(QPaintEngine::DirtyClipPath | QPaintEngine::DirtyClipRegion | QPaintEngine::DirtyClipEnabled));
}

void GEXPreviewRecorder::updateState(const QPaintEngineState& state) {
    const DirtyFlags dirty = state.state();
    if (dirty & DirtyTransform)
        painter_.setTransform(state.transform());
    if (dirty & DirtyPen)
        painter_.setPen(state.pen());
    if (dirty & DirtyBrush)
        painter_.setBrush(state.brush());
    if (dirty & DirtyBrushOrigin)
        painter_.setBrushOrigin(state.brushOrigin());
    if (dirty & DirtyFont)
        painter_.setFont(state.font());
    if (dirty & DirtyBackground)
        painter_.setBackground(state.backgroundBrush());
    if (dirty & DirtyBackgroundMode)
        painter_.setBackgroundMode(state.backgroundMode());
    if (dirty & DirtyHints)
        painter_.setRenderHints(state.renderHints());
    if (dirty & DirtyCompositionMode)
        painter_.setCompositionMode(state.compositionMode());
    if (dirty & DirtyOpacity)
        painter_.setOpacity(state.opacity());
    // The operation goes as it comes, "no clip" included: a text clipped to its cell ends its
    // clip that way, and every later drawing must be free of it, as on a printer.
    if (dirty & DirtyClipRegion)
        painter_.setClipRegion(state.clipRegion(), state.clipOperation());
    if (dirty & DirtyClipPath)
        painter_.setClipPath(state.clipPath(), state.clipOperation());
    if (dirty & DirtyClipEnabled)
        painter_.setClipping(state.isClipEnabled());
}

void GEXPreviewRecorder::drawPath(const QPainterPath& path) { painter_.drawPath(path); }

void GEXPreviewRecorder::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) {
    if (mode == PolylineMode)
        painter_.drawPolyline(points, count);
    else
        painter_.drawPolygon(points, count, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
}

void GEXPreviewRecorder::drawLines(const QLineF* lines, int count) { painter_.drawLines(lines, count); }

void GEXPreviewRecorder::drawRects(const QRectF* rects, int count) { painter_.drawRects(rects, count); }

void GEXPreviewRecorder::drawTextItem(const QPointF& p, const QTextItem& item) { painter_.drawTextItem(p, item); }

void GEXPreviewRecorder::drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) {
    painter_.drawPixmap(r, pixmap, source);
}

void GEXPreviewRecorder::drawTiledPixmap(const QRectF& r, const QPixmap& pixmap, const QPointF& p) {
    painter_.drawTiledPixmap(r, pixmap, p);
}

void GEXPreviewRecorder::drawImage(const QRectF& r, const QImage& image, const QRectF& source,
                                   Qt::ImageConversionFlags flags) {
    painter_.drawImage(r, image, source, flags);
}

} // namespace gridex
