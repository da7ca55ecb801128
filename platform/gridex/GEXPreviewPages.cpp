#include "platform/gridex/GEXPreviewPages.h"

#include "platform/gridex/GEXPreviewRecorder.h"
#include "platform/gridex/PageDeviceMetric.h"

#include <QPainter>
#include <QPicture>

namespace gridex {

GEXPreviewPages::GEXPreviewPages(const QPageLayout& layout, int dpi)
    : engine_(std::make_unique<GEXPreviewRecorder>()),
      page_(layout.paintRectPixels(dpi).size()),
      sheet_(layout.fullRectPixels(dpi).size()),
      origin_(layout.paintRectPixels(dpi).topLeft()),
      dpi_(dpi) {}

GEXPreviewPages::~GEXPreviewPages() = default;

void GEXPreviewPages::NewPage() { engine_->NewPage(); }

int GEXPreviewPages::Count() const { return int(engine_->Pages().size()); }

qint64 GEXPreviewPages::Bytes() const {
    qint64 bytes = 0;
    for (const QByteArray& page : engine_->Pages())
        bytes += page.capacity();
    return bytes;
}

void GEXPreviewPages::Play(int page, QPainter& painter) const {
    if (page < 0 || page >= Count())
        return;
    QPicture picture;
    const QByteArray data = qUncompress(engine_->Pages()[std::size_t(page)]);
    picture.setData(data.constData(), uint(data.size()));
    painter.save();
    // A picture holds only the changes from a new painter's state: it plays from that state.
    painter.setPen(QPen());
    painter.setBrush(QBrush());
    painter.setFont(QFont());
    painter.setBackground(QBrush(Qt::white));
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setOpacity(1);
    painter.translate(origin_);
    // A picture plays larger by as much as the device's resolution exceeds the screen's; a page
    // keeps its size in the painter's units on every device.
    if (const QPaintDevice* device = painter.device(); device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0)
        painter.scale(double(picture.logicalDpiX()) / device->logicalDpiX(),
                      double(picture.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

QPaintEngine* GEXPreviewPages::paintEngine() const { return engine_.get(); }

int GEXPreviewPages::metric(PaintDeviceMetric metric) const { return gridex::PageDeviceMetric(metric, page_, dpi_); }

} // namespace gridex
