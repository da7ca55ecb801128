#include "platform/reports/LabelPainter.h"

#include "platform/reports/PageCursor.h"
#include "platform/reports/WrappedText.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <deque>

namespace reports {
namespace {

// One label's blocks laid out at a scale of their fonts and spaces; the texts wrapped to the width.
struct LabelText {
    std::deque<WrappedText> Texts;
    QList<double> Gaps; // the space before each text
    double Height = 0;
};

LabelText LayOut(const ReportLayout& layout, const ReportRow& row, QPaintDevice* device, double width, double pxPerMm,
                 double scale) {
    LabelText label;
    double gap = 0;
    for (const auto& block : layout.Blocks) {
        if (block.Kind == ReportLayout::Block::Type::Space) {
            gap += block.Millimetres * pxPerMm * scale;
            continue;
        }
        if (block.Kind != ReportLayout::Block::Type::Text)
            continue;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(block.PointSize * scale);
        font.setBold(block.Bold);
        label.Texts.emplace_back(ReportTemplate::Fill(block.Template, row), font, device, width, block.Align);
        label.Gaps.append(gap);
        label.Height += gap + label.Texts.back().Height();
        gap = 0;
    }
    return label;
}

} // namespace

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
        // A label holds its whole text: what would run past its edge is set smaller, all of the
        // label alike, until it fits.
        double scale = 1;
        LabelText label = LayOut(layout, rows[i], painter.device(), inner.width(), page.Px(1), scale);
        for (int attempt = 0; label.Height > inner.height() && attempt < 30; ++attempt) {
            scale *= std::clamp(inner.height() / label.Height, 0.5, 0.95);
            label = LayOut(layout, rows[i], painter.device(), inner.width(), page.Px(1), scale);
        }
        double y = inner.top();
        for (std::size_t t = 0; t < label.Texts.size(); ++t) {
            y += label.Gaps[qsizetype(t)];
            label.Texts[t].Draw(painter, QPointF(inner.left(), y));
            y += label.Texts[t].Height();
        }
    }
}

} // namespace reports
