/*
 * Draws a report on a printer by walking the layout's blocks in order through one PageCursor,
 * which holds the printable area and the current height on the page. Text and signature blocks are
 * filled from the heading row, and the table from the list of rows. Each table row, and the
 * signature pair, first asks the cursor to Reserve its full height. It then draws at the cursor's
 * Y and moves down past what it drew.
 */
#include "platform/reports/DocumentPainter.h"

#include "platform/reports/PageCursor.h"
#include "platform/reports/WrappedText.h"

#include <QPainter>
#include <QPrinter>
#include <deque>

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
        const QFont font = Font(9, header);
        // A cell grows down to show its whole text.
        std::deque<WrappedText> texts;
        double height = 0;
        for (int i = 0; i < layout.Columns.size(); ++i) {
            const double w = page.Px(layout.Columns[i].WidthMm) * scale;
            // cells needs one entry per column. The header and data rows are both built from
            // layout.Columns, so the counts match.
            texts.emplace_back(cells[i], font, p.device(), w - 2 * pad,
                               header ? Qt::AlignHCenter : layout.Columns[i].Align);
            // Every cell takes the tallest cell's height: one cell of three lines makes the whole
            // row three lines tall.
            height = std::max(height, texts.back().Height() + 2 * pad);
        }
        page.Reserve(height);
        double x = page.Area().left();
        for (int i = 0; i < layout.Columns.size(); ++i) {
            const double w = page.Px(layout.Columns[i].WidthMm) * scale;
            const QRectF cell(x, page.Y(), w, height);
            // The fill comes before the border so that the grey does not cover the lines.
            if (header)
                p.fillRect(cell, QColor(230, 230, 230));
            p.drawRect(cell);
            texts[i].Draw(p, cell.topLeft() + QPointF(pad, pad));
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

// Two signature lines, each with its caption under it, whole: a long name takes more lines.
void Signatures(PageCursor& page, const QString& captions) {
    // Captions are separated by "|", and only the first two are drawn; a single caption gives one
    // line, on the left half.
    const QStringList parts = captions.split(u'|');
    QPainter& p = page.Painter();
    const double half = page.Area().width() / 2;
    const double inset = page.Px(8);
    const double lineY = page.Px(14);
    std::deque<WrappedText> texts;
    // Captions take at least 6 mm, even when they are empty or short.
    double captionHeight = page.Px(6);
    for (int i = 0; i < 2 && i < parts.size(); ++i) {
        texts.emplace_back(parts[i], Font(9, false), p.device(), half - 2 * inset, Qt::AlignHCenter);
        captionHeight = std::max(captionHeight, texts.back().Height());
    }
    // The height is 14 mm down to the line, a 1 mm gap, the caption, and 1 mm below it.
    page.Reserve(lineY + page.Px(1) + captionHeight + page.Px(1));
    for (int i = 0; i < int(texts.size()); ++i) {
        const double left = page.Area().left() + i * half + inset;
        const double right = left + half - 2 * inset;
        const double y = page.Y() + lineY;
        p.drawLine(QPointF(left, y), QPointF(right, y));
        texts[i].Draw(p, QPointF(left, y + page.Px(1)));
    }
    page.MoveDown(lineY + page.Px(1) + captionHeight + page.Px(1));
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
