#include "platform/reports/LabelPainter.h"

#include "platform/reports/PageCursor.h"

#include <QPainter>
#include <QPrinter>

namespace reports {

void LabelPainter::Paint(const ReportLayout& layout, const QList<ReportRow>& rows, QPrinter& printer) {
    QPainter painter(&printer);
    // The cursor only measures here: each label is drawn into its own cell.
    PageCursor page(printer, painter, 0);
    const QRectF sheet = page.Area();
    const double cellWidth = sheet.width() / layout.Across;
    const double cellHeight = sheet.height() / layout.Down;
    const int perPage = layout.Across * layout.Down;
    const double margin = page.Px(layout.MarginMm);
    for (int i = 0; i < rows.size(); ++i) {
        if (i > 0 && i % perPage == 0)
            printer.newPage();
        const int slot = i % perPage;
        const QRectF cell(sheet.left() + (slot % layout.Across) * cellWidth, sheet.top() + (slot / layout.Across) * cellHeight,
                          cellWidth, cellHeight);
        const QRectF inner = cell.adjusted(margin, margin, -margin, -margin);
        if (perPage > 1) {
            painter.setPen(QPen(Qt::lightGray, 0, Qt::DashLine));
            painter.drawRect(cell);
            painter.setPen(Qt::black);
        }
        double y = inner.top();
        for (const auto& block : layout.Blocks) {
            if (block.Kind == ReportLayout::Block::Type::Space) {
                y += page.Px(block.Millimetres);
                continue;
            }
            if (block.Kind != ReportLayout::Block::Type::Text)
                continue;
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPointSizeF(block.PointSize);
            font.setBold(block.Bold);
            painter.setFont(font);
            const QString text = ReportTemplate::Fill(block.Template, rows[i]);
            const int flags = static_cast<int>(block.Align) | Qt::TextWordWrap;
            const QRectF needed = painter.boundingRect(QRectF(inner.left(), y, inner.width(), 1e6), flags, text);
            // What does not fit on the label is cut at its edge, never drawn over the next one.
            const QRectF target(inner.left(), y, inner.width(), std::min(needed.height(), std::max(0.0, inner.bottom() - y)));
            painter.save();
            painter.setClipRect(inner);
            painter.drawText(target, flags, text);
            painter.restore();
            y += needed.height();
        }
    }
}

} // namespace reports
