#pragma once

#include <QByteArray>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <vector>

namespace gridex {

// The paint engine of the preview's pages: what is drawn goes into a picture of the page, and a
// finished page is kept compressed, a small part of what the drawn picture takes.
class GEXPreviewRecorder : public QPaintEngine {
public:
    GEXPreviewRecorder();
    ~GEXPreviewRecorder() override;

    // Finishes the page being drawn and starts the next one, in the same painter state.
    void NewPage();
    // The finished pages, compressed.
    const std::vector<QByteArray>& Pages() const { return pages_; }

    bool begin(QPaintDevice* device) override;
    bool end() override;
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawLines(const QLineF* lines, int count) override;
    void drawRects(const QRectF* rects, int count) override;
    void drawTextItem(const QPointF& p, const QTextItem& item) override;
    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) override;
    void drawTiledPixmap(const QRectF& r, const QPixmap& pixmap, const QPointF& p) override;
    void drawImage(const QRectF& r, const QImage& image, const QRectF& source, Qt::ImageConversionFlags flags) override;

private:
    void StartPicture();
    void KeepPicture();

    QPicture picture_;
    QPainter painter_;
    std::vector<QByteArray> pages_;
};

} // namespace gridex
