/*
 * Tracks a writing position down the page in device pixels (at 300 dpi, 10 mm is about 118 px) and
 * turns to a new page when a block would pass the bottom of the area inside the margins.
 */
#include "platform/reports/PageCursor.h"

#include "platform/reports/WrappedText.h"

#include <QPrinter>

namespace reports {

PageCursor::PageCursor(QPrinter& printer, QPainter& painter, double marginMm)
    : printer_(printer), painter_(painter), pxPerMm_(printer.resolution() / 25.4) {
    const QRectF page = printer.pageLayout().fullRectPixels(printer.resolution());
    area_ = QRectF(0, 0, page.width(), page.height()).adjusted(Px(marginMm), Px(marginMm), -Px(marginMm), -Px(marginMm));
    y_ = area_.top();
}

void PageCursor::Paragraph(const QString& text, const QFont& font, Qt::Alignment align) {
    const WrappedText lines(text, font, painter_.device(), area_.width(), align);
    Reserve(lines.Height());
    painter_.setFont(font);
    lines.Draw(painter_, QPointF(area_.left(), y_));
    y_ += lines.Height();
}

void PageCursor::Reserve(double height) {
    // Turns only when the page already holds something, so a block taller than the area is drawn
    // rather than turning pages endlessly.
    if (y_ + height > area_.bottom() && y_ > area_.top())
        NewPage();
}

void PageCursor::NewPage() {
    printer_.newPage();
    y_ = area_.top();
}

} // namespace reports
