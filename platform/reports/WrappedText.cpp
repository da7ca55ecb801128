/*
 * Lays out a text once, when it is built, in a fixed width, and keeps the layout for measuring and
 * drawing. Each line is placed at the height already used, so the lines stack from the top.
 */
#include "platform/reports/WrappedText.h"

#include <QFont>
#include <QPainter>
#include <QTextOption>

namespace reports {

WrappedText::WrappedText(const QString& text, const QFont& font, QPaintDevice* device, double width,
                         Qt::Alignment align)
    : layout_(text.isEmpty() ? QStringLiteral(" ") : text, font, device), empty_(text.isEmpty()) {
    // Only the horizontal part of the alignment is used; vertical flags are dropped.
    QTextOption option(align & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_.setTextOption(option);
    layout_.beginLayout();
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height_));
        height_ += line.height();
    }
    layout_.endLayout();
}

void WrappedText::Draw(QPainter& painter, const QPointF& topLeft) const {
    if (!empty_)
        layout_.draw(&painter, topLeft);
}

} // namespace reports
