#include "platform/gridex/GridEXPageDrawer.h"

#include "platform/forms/Twips.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXPrintFont.h"
#include "platform/gridex/GridEXPrintLayout.h"
#include "platform/gridex/GridEXPrintLines.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

namespace gridex {

namespace {

Qt::Alignment Align(int alignment) {
    switch (alignment) {
    case jgexAlignCenter: return Qt::AlignHCenter;
    case jgexAlignRight: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

// Lines from..to (to not included) of a text from the top down, the first in the given box, each
// next one a line's spacing lower.
void DrawLines(QPainter& painter, const QStringList& lines, int from, int to, const QRectF& first, double spacing,
               Qt::Alignment alignment) {
    for (int i = std::max(from, 0); i < std::min(to, int(lines.size())); ++i)
        painter.drawText(first.translated(0, (i - from) * spacing), int(alignment | Qt::AlignTop), lines[i]);
}

// A text of the page header or footer: its lines in its font, and the room they take.
struct PageText {
    QStringList Lines;
    QFont Font;
    Qt::Alignment Alignment;
    double LineSpacing;
    double Height;
};

// A group caption repeated at the top of a page its group goes on to: whole, or, when it would take
// much of the page, its first line shortened.
struct Repeat {
    int Row;
    bool Whole;
};

// The rows of one page, from first to last (from 1), the lines from..to (to not included) of the
// first and the last of them; last < first when there are none. Above them stand the captions of
// the groups that go on from the page before, outermost first; when the first row is a caption
// that goes on from there, the last of them is its own.
struct Block {
    int First;
    int Last;
    int From;
    int To;
    std::vector<Repeat> Continued;
};

// The column that leads a band after the rows' numbers.
const GridEXColumn* FirstColumn(const std::vector<GridEXPrintLayout::Placed>& band) {
    for (const GridEXPrintLayout::Placed& c : band)
        if (c.Source)
            return c.Source;
    return nullptr;
}

// A caption too tall to repeat whole, as one line: its first line, cut where it must be to hold the
// mark that it goes on.
QString FirstLineContinued(const QString& caption, const GridEXPrintLines& lines, double width) {
    const QString first = lines.Of(caption, width).value(0);
    const QString mark = GridEXPrintLayout::Continued(QStringLiteral("…"));
    return lines.Cut(first, width - lines.Widest(mark)) + mark;
}

// The page header: the first text is the title; every text takes as many lines as it has.
std::vector<PageText> HeaderTexts(const GridEXPrinterSettings& settings, const QFont& title, const QFont& font,
                                  double width, const QPaintDevice& device) {
    std::vector<PageText> header;
    for (auto it = settings.HeaderStrings().begin(); it != settings.HeaderStrings().end(); ++it) {
        const bool first = header.empty();
        const QFont& f = first ? title : font;
        const QStringList lines = GridEXPrintLines(f, device).Of(it.value(), width);
        if (lines.isEmpty())
            continue;
        const QFontMetricsF metrics(f, &device);
        header.push_back({lines, f, first ? Qt::AlignHCenter : Qt::AlignLeft, metrics.lineSpacing(),
                          metrics.height() + (lines.size() - 1) * metrics.lineSpacing() + metrics.height() * 0.3});
    }
    return header;
}

// Rows go onto a page while they fit above its bottom. A row that does not fit goes whole onto the
// next page; one taller than a page begins where it is and goes on over as many as it needs, and so
// does a group caption taller than a page. A group caption goes onto a page only with the captions
// below it and its first row (the first line of one taller than a page); the captions of the groups
// that go on over a page are repeated at its top, each whole when it takes at most a quarter of the
// room for rows, else as its first line, as is a caption that itself goes on there.
std::vector<Block> Blocks(const GridEXPrintLayout& layout, double firstTop, double top, double bottom) {
    using Row = GridEXPrintLayout::Row;
    const std::vector<Row>& rows = layout.Rows();
    const int count = int(rows.size());
    const double repeatedRoom = (bottom - top) / 4;
    // The group rows of the groups begun so far and not ended, outermost first.
    std::vector<int> open;
    // The captions repeated at the top of a page that begins at the row's line: those of the open
    // groups that go on there.
    const auto repeats = [&](const std::vector<int>& groups, int row, int from) {
        const Row& r = rows[row - 1];
        std::size_t n = groups.size();
        if (r.Type == jgexRowTypeGroupHeader)
            n = std::min<std::size_t>(n, from == 0 ? r.Level : r.Level + 1);
        else if (r.Type == jgexRowTypeGroupFooter && from == 0)
            n = std::min<std::size_t>(n, r.Level + 1);
        std::vector<Repeat> shown;
        for (std::size_t i = 0; i < n; ++i) {
            const bool own = groups[i] == row;
            shown.push_back({groups[i], !own && layout.Height(rows[groups[i] - 1].ContinuedLines) <= repeatedRoom});
        }
        return shown;
    };
    // Where the rows of a page begin below the captions repeated at its top.
    const auto rowsTop = [&](const std::vector<Repeat>& shown) {
        double y = top;
        for (const Repeat& repeat : shown)
            y += layout.Height(repeat.Whole ? rows[repeat.Row - 1].ContinuedLines : 1);
        return y;
    };
    const auto enter = [&](std::vector<int>& groups, int row) {
        const Row& r = rows[row - 1];
        if (r.Type == jgexRowTypeGroupHeader) {
            groups.resize(std::min<std::size_t>(groups.size(), r.Level));
            groups.push_back(row);
        }
    };
    const auto leave = [&](std::vector<int>& groups, int row) {
        const Row& r = rows[row - 1];
        if (r.Type == jgexRowTypeGroupFooter)
            groups.resize(std::min<std::size_t>(groups.size(), r.Level));
    };

    std::vector<Block> blocks;
    int row = 1;
    int from = 0;
    while (row <= count) {
        Block block{row, row - 1, from, 0, {}};
        double y = firstTop;
        if (!blocks.empty()) {
            block.Continued = repeats(open, row, from);
            y = rowsTop(block.Continued);
        }
        while (row <= count) {
            const Row& r = rows[row - 1];
            const int lines = r.Lines;
            const double height = layout.Height(lines - from);
            // Moving on to the next page gains room only when this one holds more than the
            // captions that would stand there again.
            const double nextTop = rowsTop(repeats(open, row, from));
            const bool gains = y > nextTop + 0.01;
            if (from == 0 && r.Type == jgexRowTypeGroupHeader && gains) {
                // The captions of the group and of its first subgroups, and the first row below
                // them, whole or as much of it as goes here when it is taller than the next page
                // holds. A group that shows no rows has its caption alone.
                std::vector<int> groups = open;
                double need = 0;
                int next = row;
                do {
                    enter(groups, next);
                    need += layout.Height(rows[next - 1].Lines);
                    ++next;
                } while (next <= count && rows[next - 1].Type == jgexRowTypeGroupHeader &&
                         rows[next - 1].Level > rows[next - 2].Level);
                if (next <= count && rows[next - 1].Type != jgexRowTypeGroupHeader) {
                    const double whole = layout.Height(rows[next - 1].Lines);
                    need += whole <= bottom - rowsTop(repeats(groups, next, 0)) ? whole : layout.Height(1);
                }
                if (y + need > bottom)
                    break;
            }
            if (y + height <= bottom) {
                if (from == 0)
                    enter(open, row);
                leave(open, row);
                block.Last = row++;
                block.To = lines;
                from = 0;
                y += height;
                continue;
            }
            if (gains && height <= bottom - nextTop)
                break;
            int fit = 0;
            while (from + fit < lines && y + layout.Height(fit + 1) <= bottom)
                ++fit;
            if (fit == 0 && !gains)
                fit = 1;   // a line taller than a page
            if (fit > 0) {
                if (from == 0)
                    enter(open, row);
                block.Last = row;
                block.To = from + fit;
                from += fit;
                if (from == lines) {
                    leave(open, row);
                    ++row;
                    from = 0;
                }
            }
            break;
        }
        blocks.push_back(block);
    }
    if (blocks.empty())
        blocks.push_back({1, 0, 0, 0, {}});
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
    GridEXPrintLayout layout(grid_, device, page, RowsMeasured);
    painter.scale(layout.Scale(), layout.Scale());
    const double pageWidth = layout.Page().width();
    const double pageHeight = layout.Page().height();
    const double pad = layout.Padding();
    const double rowHeight = layout.RowHeight();
    const double spacing = layout.LineSpacing();
    const QColor ink = grid_.ForeColor().isValid() ? grid_.ForeColor() : QColor(Qt::black);
    const QPen rule(ink, 0.75 * device.logicalDpiX() / forms::PixelsPerInch);

    const QFont font = PrintFont(grid_.Font());
    QFont bold = font;
    bold.setBold(true);
    QFont title = bold;
    title.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() + 2 : 10);
    const GridEXPrintLines plainLines(font, device);
    const GridEXPrintLines boldLines(bold, device);

    const std::vector<PageText> header = HeaderTexts(settings, title, font, pageWidth, device);
    double headerHeight = header.empty() ? 0 : pad * 2;
    for (const PageText& text : header)
        headerHeight += text.Height;
    const double columnHeaderHeight = grid_.ColumnHeaders() ? rowHeight : 0;

    // The footer is drawn no smaller than the printout's smallest size, whatever the scale.
    QFont footerFont = settings.FooterFont();
    if (footerFont.pointSizeF() > 0 && footerFont.pointSizeF() * layout.Scale() < GridEXPrintLayout::MinimumPointSize)
        footerFont.setPointSizeF(GridEXPrintLayout::MinimumPointSize / layout.Scale());
    const QFontMetricsF footerMetrics(footerFont, &device);
    const double footerLine = footerMetrics.height() * 1.2;
    // Footer texts take the bottom of every page, each at least a line, wrapped clear of the page
    // number, which stands at the right of the last line.
    const QString pageNumber = QStringLiteral("Strona ");
    const double footerWidth = pageWidth - footerMetrics.horizontalAdvance(pageNumber + QStringLiteral("00000")) - 2 * pad;
    QStringList footers;
    for (auto it = settings.FooterStrings().begin(); it != settings.FooterStrings().end(); ++it) {
        const QStringList lines = GridEXPrintLines(footerFont, device).Of(it.value(), footerWidth);
        footers.append(lines.isEmpty() ? QStringList(QString()) : lines);
    }
    const int footerLines = qMax(1, int(footers.size()));
    const double bodyBottom = pageHeight - footerLine * footerLines - pad * 2;

    // The same rows stand on a page of each band.
    const double top = headerHeight + columnHeaderHeight;
    const std::vector<Block> blocks = Blocks(layout, top, settings.RepeatHeaders ? top : 0.0, bodyBottom);
    const std::vector<GridEXPrintLayout::Row>& rows = layout.Rows();
    // The parts of a row that goes on over pages are matched by its number.
    if (std::any_of(blocks.begin(), blocks.end(), [](const Block& b) { return b.From > 0; }))
        layout.NumberRows();
    const double captionWidth = layout.CaptionWidth();
    if (PagesCounted)
        PagesCounted(int(blocks.size() * layout.Bands().size()));

    int pages = 0;
    int readTo = 0;   // the rows read ahead so far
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
                for (const PageText& text : header) {
                    painter.setFont(text.Font);
                    DrawLines(painter, text.Lines, 0, int(text.Lines.size()), QRectF(0, y, pageWidth, text.LineSpacing),
                              text.LineSpacing, text.Alignment);
                    y += text.Height;
                }
                if (!header.empty())
                    y += pad * 2;
                if (grid_.ColumnHeaders()) {
                    painter.setFont(bold);
                    for (const auto& c : columns)
                        painter.drawText(QRectF(c.Left + pad, y, c.TextWidth, rowHeight),
                                         int((c.Source ? Align(c.Source->HeaderAlignment()) : Qt::AlignRight) |
                                             Qt::AlignVCenter),
                                         c.Source ? c.Source->Caption() : GridEXPrintLayout::NumberCaption());
                    y += rowHeight;
                    painter.setPen(rule);
                    painter.drawLine(QPointF(0, y), QPointF(bandWidth, y));
                    painter.setPen(ink);
                }
            }
            const Block& block = blocks[b];
            painter.setFont(bold);
            for (const Repeat& repeat : block.Continued) {
                const QString caption = grid_.GetRowData(repeat.Row).GroupCaption();
                const QStringList lines = repeat.Whole ? boldLines.Of(GridEXPrintLayout::Continued(caption), captionWidth)
                                                       : QStringList(FirstLineContinued(caption, boldLines, captionWidth));
                DrawLines(painter, lines, 0, int(lines.size()), QRectF(pad, y + layout.TextTop(), captionWidth, spacing),
                          spacing, Qt::AlignLeft);
                y += layout.Height(int(lines.size()));
            }
            const GridEXColumn* firstColumn = FirstColumn(columns);
            if (block.Last > readTo) {
                const int count = std::max(GridEXPrintLayout::RowsReadTogether, block.Last - block.First + 1);
                grid_.ReadAhead(block.First, count);
                readTo = block.First + count - 1;
            }
            for (int row = block.First; row <= block.Last; ++row) {
                const GridEXRowData data = grid_.GetRowData(row);
                const int lines = rows[row - 1].Lines;
                const int from = row == block.First ? block.From : 0;
                const int to = row == block.Last ? block.To : lines;
                const double height = layout.Height(to - from);
                if (data.RowType() == jgexRowTypeGroupHeader) {
                    // The caption runs over the columns, in as many lines as it takes.
                    painter.setFont(bold);
                    DrawLines(painter, boldLines.Of(data.GroupCaption(), captionWidth), from, to,
                              QRectF(pad, y + layout.TextTop(), captionWidth, spacing), spacing, Qt::AlignLeft);
                } else {
                    const bool footer = data.RowType() == jgexRowTypeGroupFooter;
                    if (footer) {
                        // The group's totals under their columns, below a thin rule.
                        painter.setPen(rule);
                        painter.drawLine(QPointF(0, y), QPointF(bandWidth, y));
                        painter.setPen(ink);
                    }
                    painter.setFont(footer ? bold : font);
                    const GridEXPrintLines& breaker = footer ? boldLines : plainLines;
                    const int number = rows[row - 1].Number;
                    for (const auto& c : columns) {
                        const QStringList text =
                            c.Source ? breaker.Of(data.Text(c.Source->Index()), c.Wraps ? c.TextWidth : 0)
                                     : QStringList(number > 0 ? QString::number(number) : QString());
                        // A whole row centres each cell's lines; the parts of a split one start at the top.
                        const double textHeight = layout.Height(int(text.size())) - 2 * layout.TextTop();
                        const double textTop = from == 0 && to == lines ? y + (height - textHeight) / 2 : y + layout.TextTop();
                        // A later part of the row leads again with its number and first column, when
                        // their lines are all behind it, as every page of the row does.
                        int first = from;
                        if (from > 0 && (!c.Source || c.Source == firstColumn) && int(text.size()) <= from)
                            first = 0;
                        DrawLines(painter, text, first, first + to - from, QRectF(c.Left + pad, textTop, c.TextWidth, spacing),
                                  spacing, c.Source ? Align(c.Source->TextAlignment()) : Qt::AlignRight);
                    }
                }
                y += height;
            }

            painter.setFont(footerFont);
            painter.setPen(ink);
            double fy = pageHeight - footerLine * footerLines;
            for (const QString& text : footers) {
                painter.drawText(QRectF(0, fy, footerWidth, footerLine), Qt::AlignLeft | Qt::AlignVCenter, text);
                fy += footerLine;
            }
            painter.drawText(QRectF(0, pageHeight - footerLine, pageWidth, footerLine), Qt::AlignRight | Qt::AlignVCenter,
                             pageNumber + QString::number(pages));
        }
    }
    return pages;
}

} // namespace gridex
