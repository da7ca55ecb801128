#include "platform/reports/PageCursor.h"

#include <QPrinter>

namespace reports {

PageCursor::PageCursor(QPrinter& printer, QPainter& painter, double marginMm)
    : printer_(printer), painter_(painter), pxPerMm_(printer.resolution() / 25.4) {
    const QRectF page = printer.pageLayout().fullRectPixels(printer.resolution());
    area_ = QRectF(0, 0, page.width(), page.height()).adjusted(Px(marginMm), Px(marginMm), -Px(marginMm), -Px(marginMm));
    y_ = area_.top();
}

void PageCursor::Paragraph(const QString& text, const QFont& font, Qt::Alignment align) {
    painter_.setFont(font);
    const int flags = static_cast<int>(align) | Qt::TextWordWrap;
    const QRectF needed = painter_.boundingRect(QRectF(area_.left(), 0, area_.width(), 1e6), flags,
                                                text.isEmpty() ? QStringLiteral(" ") : text);
    Reserve(needed.height());
    painter_.drawText(QRectF(area_.left(), y_, area_.width(), needed.height()), flags, text);
    y_ += needed.height();
}

void PageCursor::Reserve(double height) {
    if (y_ + height > area_.bottom() && y_ > area_.top())
        NewPage();
}

void PageCursor::NewPage() {
    printer_.newPage();
    y_ = area_.top();
}

} // namespace reports
