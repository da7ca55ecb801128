#include "platform/gridex/GridEXPageDrawer.h"

#include "platform/forms/Twips.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXPrintFont.h"
#include "platform/gridex/GridEXPrintLayout.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace gridex {

namespace {

Qt::Alignment Align(int alignment) {
    switch (alignment) {
    case jgexAlignCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case jgexAlignRight: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// A page text as its lines: each line of a text may end in CR LF, the last one too.
QString Lines(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

struct HeaderLine {
    QString Text;
    QFont Font;
    int Flags;
    double Height;
};

// The rows of one page, from first to last (from 1); last < first when there are none.
struct Block {
    int First;
    int Last;
};

// The page header: the first text is the title; every text takes as many lines as it has.
std::vector<HeaderLine> HeaderLines(const GridEXPrinterSettings& settings, const QFont& title, const QFont& font,
                                    double width, const QPaintDevice& device) {
    std::vector<HeaderLine> header;
    for (auto it = settings.HeaderStrings().begin(); it != settings.HeaderStrings().end(); ++it) {
        const QString text = Lines(it.value());
        if (text.isEmpty())
            continue;
        const bool first = header.empty();
        const int flags = int(first ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop | Qt::TextWordWrap;
        const QFontMetricsF metrics(first ? title : font, &device);
        const double h = metrics.boundingRect(QRectF(0, 0, width, 1e6), flags, text).height();
        header.push_back({text, first ? title : font, flags, h + metrics.height() * 0.3});
    }
    return header;
}

// Rows go onto a page while they fit above its bottom; each page takes at least one.
std::vector<Block> Blocks(const std::vector<double>& heights, double firstTop, double top, double bottom) {
    std::vector<Block> blocks;
    for (int row = 1; row <= int(heights.size());) {
        const int first = row;
        double y = blocks.empty() ? firstTop : top;
        while (row <= int(heights.size()) && (row == first || y + heights[row - 1] <= bottom))
            y += heights[row++ - 1];
        blocks.push_back({first, row - 1});
    }
    if (blocks.empty())
        blocks.push_back({1, 0});
    return blocks;
}

} // namespace

int GridEXPageDrawer::Draw(QPagedPaintDevice& device) const {
    device.setPageLayout(grid_.PrinterProperties().PageLayout());
    QPainter painter(&device);
    if (!painter.isActive())
        return 0;
    return Draw(painter, QSizeF(device.width(), device.height()), [&] { device.newPage(); });
}

int GridEXPageDrawer::Draw(QPainter& painter, const QSizeF& page, const std::function<void()>& newPage) const {
    const GridEXPrinterSettings& settings = grid_.PrinterProperties();
    const QPaintDevice& device = *painter.device();
    const GridEXPrintLayout layout(grid_, device, page);
    painter.scale(layout.Scale(), layout.Scale());
    const double pageWidth = layout.Page().width();
    const double pageHeight = layout.Page().height();
    const double pad = layout.Padding();
    const double rowHeight = layout.RowHeight();
    const QColor ink = grid_.ForeColor().isValid() ? grid_.ForeColor() : QColor(Qt::black);
    const QPen rule(ink, 0.75 * device.logicalDpiX() / forms::PixelsPerInch);

    const QFont font = PrintFont(grid_.Font());
    QFont bold = font;
    bold.setBold(true);
    QFont title = bold;
    title.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() + 2 : 10);
    const QFont footerFont = settings.FooterFont();

    const std::vector<HeaderLine> header = HeaderLines(settings, title, font, pageWidth, device);
    double headerHeight = header.empty() ? 0 : pad * 2;
    for (const HeaderLine& line : header)
        headerHeight += line.Height;
    const double columnHeaderHeight = grid_.ColumnHeaders() ? rowHeight : 0;

    // Footer lines take the bottom of every page; at least one, the page number stands on the last.
    QStringList footers;
    for (auto it = settings.FooterStrings().begin(); it != settings.FooterStrings().end(); ++it)
        footers.append(it.value());
    const double footerLine = QFontMetricsF(footerFont, &device).height() * 1.2;
    const int footerLines = qMax(1, int(footers.size()));
    const double bodyBottom = pageHeight - footerLine * footerLines - pad * 2;

    // The same rows stand on a page of each band.
    const double top = headerHeight + columnHeaderHeight;
    const std::vector<Block> blocks =
        Blocks(layout.RowHeights(), top, settings.RepeatHeaders ? top : 0.0, bodyBottom);
    const std::vector<double>& heights = layout.RowHeights();

    int pages = 0;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        for (std::size_t n = 0; n < layout.Bands().size(); ++n) {
            if (pages > 0)
                newPage();
            ++pages;
            const std::vector<GridEXPrintLayout::Placed>& columns = layout.Bands()[n];
            const double bandWidth = layout.BandWidth(int(n));
            double y = 0;
            painter.setPen(ink);
            if (b == 0 || settings.RepeatHeaders) {
                for (const HeaderLine& line : header) {
                    painter.setFont(line.Font);
                    painter.drawText(QRectF(0, y, pageWidth, line.Height), line.Flags, line.Text);
                    y += line.Height;
                }
                if (!header.empty())
                    y += pad * 2;
                if (grid_.ColumnHeaders()) {
                    painter.setFont(bold);
                    for (const auto& c : columns)
                        painter.drawText(QRectF(c.Left + pad, y, qMax(0.0, c.Width - 2 * pad), rowHeight),
                                         Align(c.Source->HeaderAlignment()), c.Source->Caption());
                    y += rowHeight;
                    painter.setPen(rule);
                    painter.drawLine(QPointF(0, y), QPointF(bandWidth, y));
                    painter.setPen(ink);
                }
            }
            if (blocks[b].First <= blocks[b].Last)
                grid_.ReadAhead(blocks[b].First, blocks[b].Last - blocks[b].First + 1);
            for (int row = blocks[b].First; row <= blocks[b].Last; ++row) {
                const GridEXRowData data = grid_.GetRowData(row);
                const double height = heights[row - 1];
                if (data.RowType() == jgexRowTypeGroupHeader) {
                    // One caption over the whole band.
                    painter.setFont(bold);
                    painter.drawText(QRectF(pad, y, qMax(0.0, bandWidth - 2 * pad), height), Qt::AlignLeft | Qt::AlignVCenter,
                                     data.GroupCaption());
                } else {
                    const bool footer = data.RowType() == jgexRowTypeGroupFooter;
                    if (footer) {
                        // The group's totals under their columns, below a thin rule.
                        painter.setPen(rule);
                        painter.drawLine(QPointF(0, y), QPointF(bandWidth, y));
                        painter.setPen(ink);
                    }
                    painter.setFont(footer ? bold : font);
                    for (const auto& c : columns)
                        painter.drawText(QRectF(c.Left + pad, y, qMax(0.0, c.Width - 2 * pad), height),
                                         int(Align(c.Source->TextAlignment())) |
                                             (c.Source->WordWrap() && !footer ? int(Qt::TextWordWrap) : 0),
                                         data.Text(c.Source->Index()));
                }
                y += height;
            }

            painter.setFont(footerFont);
            painter.setPen(ink);
            double fy = pageHeight - footerLine * footerLines;
            for (const QString& text : footers) {
                painter.drawText(QRectF(0, fy, pageWidth, footerLine), Qt::AlignLeft | Qt::AlignVCenter, text);
                fy += footerLine;
            }
            painter.drawText(QRectF(0, pageHeight - footerLine, pageWidth, footerLine), Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("Strona ") + QString::number(pages));
        }
    }
    return pages;
}

} // namespace gridex
