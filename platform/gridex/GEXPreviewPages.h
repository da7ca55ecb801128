#pragma once

#include <QPageLayout>
#include <QPaintDevice>
#include <QSizeF>
#include <memory>

class QPainter;

namespace gridex {

class GEXPreviewRecorder;

// The pages of a print preview: a device drawn on as a printer of the page layout and resolution
// is, page after page, that keeps each finished page compressed and draws it again when shown.
class GEXPreviewPages : public QPaintDevice {
public:
    GEXPreviewPages(const QPageLayout& layout, int dpi);
    ~GEXPreviewPages() override;

    // The printable area in device pixels, as a printer of the layout has it.
    QSizeF PageSize() const { return page_; }
    // The whole sheet in device pixels, and where the printable area stands on it.
    QSizeF SheetSize() const { return sheet_; }
    QPointF PageOrigin() const { return origin_; }
    int Dpi() const { return dpi_; }

    // Ends the page being drawn; the drawing goes on on the next one.
    void NewPage();
    // The finished pages (all of them once the painter has ended).
    int Count() const;
    // The bytes the pages take.
    qint64 Bytes() const;
    // Draws a page (from 0) onto the painter, its sheet's top left at the painter's origin, in
    // device pixels of this resolution.
    void Play(int page, QPainter& painter) const;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<GEXPreviewRecorder> engine_;
    QSizeF page_;
    QSizeF sheet_;
    QPointF origin_;
    int dpi_;
};

} // namespace gridex
