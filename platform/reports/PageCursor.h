#pragma once

#include <QFont>
#include <QPainter>
#include <QRectF>

class QPrinter;

namespace reports {

// Writes down a page from the top, in millimetres, and turns to a new page when one is full.
class PageCursor {
public:
    PageCursor(QPrinter& printer, QPainter& painter, double marginMm);

    double Px(double mm) const { return mm * pxPerMm_; }
    // The printable area of the page (inside the margins), in device pixels.
    QRectF Area() const { return area_; }
    double Y() const { return y_; }
    void MoveDown(double px) { y_ += px; }

    // A paragraph wrapped to the area's width, whole (see WrappedText); a new page first when it
    // does not fit.
    void Paragraph(const QString& text, const QFont& font, Qt::Alignment align);
    // Makes sure that height pixels fit below; otherwise a new page.
    void Reserve(double height);
    void NewPage();
    QPainter& Painter() { return painter_; }

private:
    QPrinter& printer_;
    QPainter& painter_;
    double pxPerMm_;
    QRectF area_;
    double y_;
};

} // namespace reports
