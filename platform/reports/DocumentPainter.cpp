#include "platform/reports/DocumentPainter.h"

#include "platform/reports/PageCursor.h"

#include <QPainter>
#include <QPrinter>

namespace reports {
namespace {

QFont Font(double pointSize, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void Table(PageCursor& page, const ReportLayout& layout, const QList<ReportRow>& rows) {
    QPainter& p = page.Painter();
    double total = 0;
    for (const auto& c : layout.Columns)
        total += c.WidthMm;
    // Columns keep their proportions across the printable width.
    const double scale = total > 0 ? page.Area().width() / page.Px(total) : 1;
    const double pad = page.Px(1);
    auto drawRow = [&](const QStringList& cells, bool header) {
        p.setFont(Font(9, header));
        double height = 0;
        for (int i = 0; i < layout.Columns.size(); ++i) {
            const double w = page.Px(layout.Columns[i].WidthMm) * scale;
            const QRectF r = p.boundingRect(QRectF(0, 0, w - 2 * pad, 1e6), Qt::TextWordWrap, cells[i]);
            height = std::max(height, r.height() + 2 * pad);
        }
        page.Reserve(height);
        double x = page.Area().left();
        for (int i = 0; i < layout.Columns.size(); ++i) {
            const double w = page.Px(layout.Columns[i].WidthMm) * scale;
            const QRectF cell(x, page.Y(), w, height);
            if (header)
                p.fillRect(cell, QColor(230, 230, 230));
            p.drawRect(cell);
            p.drawText(cell.adjusted(pad, pad, -pad, -pad),
                       static_cast<int>(header ? Qt::AlignHCenter : layout.Columns[i].Align) | Qt::TextWordWrap, cells[i]);
            x += w;
        }
        page.MoveDown(height);
    };
    QStringList header;
    for (const auto& c : layout.Columns)
        header << c.Caption;
    drawRow(header, true);
    for (int r = 0; r < rows.size(); ++r) {
        QStringList cells;
        for (const auto& c : layout.Columns)
            cells << (c.Field == QLatin1String("#") ? QString::number(r + 1)
                                                     : ReportTemplate::Fill(u'{' + c.Field + u'}', rows[r]));
        drawRow(cells, false);
    }
}

void Signatures(PageCursor& page, const QString& captions) {
    const QStringList parts = captions.split(u'|');
    QPainter& p = page.Painter();
    p.setFont(Font(9, false));
    const double lineHeight = page.Px(22);
    page.Reserve(lineHeight);
    const double half = page.Area().width() / 2;
    for (int i = 0; i < 2 && i < parts.size(); ++i) {
        const double left = page.Area().left() + i * half + page.Px(8);
        const double right = left + half - page.Px(16);
        const double y = page.Y() + page.Px(14);
        p.drawLine(QPointF(left, y), QPointF(right, y));
        p.drawText(QRectF(left, y + page.Px(1), right - left, page.Px(6)), Qt::AlignHCenter, parts[i]);
    }
    page.MoveDown(lineHeight);
}

} // namespace

void DocumentPainter::Paint(const ReportLayout& layout, const ReportRow& heading, const QList<ReportRow>& rows,
                            QPrinter& printer) {
    QPainter painter(&printer);
    PageCursor page(printer, painter, layout.MarginMm);
    for (const auto& block : layout.Blocks) {
        switch (block.Kind) {
        case ReportLayout::Block::Type::Text:
            page.Paragraph(ReportTemplate::Fill(block.Template, heading), Font(block.PointSize, block.Bold), block.Align);
            break;
        case ReportLayout::Block::Type::Space:
            page.MoveDown(page.Px(block.Millimetres));
            break;
        case ReportLayout::Block::Type::Table:
            Table(page, layout, rows);
            break;
        case ReportLayout::Block::Type::Signatures:
            Signatures(page, ReportTemplate::Fill(block.Template, heading));
            break;
        }
    }
}

} // namespace reports
