/*
 * PlainPageOf runs before timing and copies out of the grid everything the printout needs: page
 * layout, fonts, scale, padding, each band's placed columns, page texts, and the grid's own texts
 * for up to 50 first rows. PlainPrint then steps the statement once. PlainText formats each value,
 * and PlainLines breaks it into the lines of its column. Rows are buffered until the next one
 * would pass the footer. The drawPages lambda then prints the buffered rows once per band, each
 * band on its own page. The sample texts are compared with the statement's own values for the
 * first rows, and only the first difference is kept.
 */
#pragma once

// The plain way to a list's printed pages, for the print benchmark: raw sqlite3 runs the list's own
// statement, each value is formatted as the list shows it, a wrapped column's text is broken with
// QTextLayout at the column's width, and QPainter draws the rows into a QPdfWriter, row after row
// while they fit above the footer, under the same page header, column captions and footer, in the
// same columns as the program's printout. What it needs of the printout (the page, the font, the
// columns' places, the page texts) is taken from the grid before it is timed.

#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXColumns.h"
#include "platform/gridex/GridEXPrintFont.h"
#include "platform/gridex/GridEXPrintLayout.h"

#include <QDate>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <sqlite3.h>
#include <vector>

namespace bench {

// PlainPageOf measures the layout and PlainPrint draws through writers with this same resolution,
// so the scale and column places taken from the grid hold for the drawing.
constexpr int PlainDpi = 1200;

// One printed column of one band. Left and TextWidth are in the layout's units, which the
// painter's scale maps onto the page.
struct PlainColumn {
    QString Field;      // the statement's column; empty for the row's number
    QString Caption;
    QString Format;     // "Short Date", a number pattern such as "# ##0.00", or none
    bool Wrap = false;
    Qt::Alignment Align = Qt::AlignLeft;
    Qt::Alignment HeaderAlign = Qt::AlignLeft;
    double Left = 0;
    double TextWidth = 0;
};

// The printout as plain values, so the timed side never touches the grid.
struct PlainPage {
    QPageLayout Layout;
    QFont Font;
    QColor Ink = Qt::black;
    double Scale = 1;
    double Padding = 0;
    // Each band is printed on its own page for every set of rows. BandWidths runs parallel to it
    // and gives the length of the rule under the captions.
    std::vector<std::vector<PlainColumn>> Bands;
    std::vector<double> BandWidths;
    QString Title;
    QStringList HeaderTexts;   // after the title
    QFont FooterFont;
    QStringList Footers;
    bool RepeatHeaders = true;
    // The texts of the list's first rows as the grid shows them, column by column of the first band
    // that holds the column, to check the plain side's.
    std::vector<QStringList> Sample;
    // The first band's data fields in band order. The plain side builds its check texts in this
    // order, while Sample keeps the grid's column position order.
    std::vector<QString> SampleFields;
};

// Any alignment other than centre or right is printed left-aligned.
inline Qt::Alignment PlainAlign(int alignment) {
    return alignment == gridex::jgexAlignCenter ? Qt::AlignHCenter
           : alignment == gridex::jgexAlignRight ? Qt::AlignRight
                                                 : Qt::AlignLeft;
}

// The printout's page as the program lays it out for a PDF file, taken from the grid in the state
// the print preview put it in.
inline PlainPage PlainPageOf(const gridex::GridEX& grid) {
    PlainPage page;
    const gridex::GridEXPrinterSettings& settings = grid.PrinterProperties();
    page.Layout = settings.PageLayout();
    page.Font = gridex::PrintFont(grid.Font());
    if (grid.ForeColor().isValid())
        page.Ink = grid.ForeColor();
    // This writer only measures and writes nothing. It takes the same resolution and page layout
    // as PlainPrint's writer, so Scale, Padding and the column places match the real drawing.
    QPdfWriter writer(QStringLiteral("/dev/null"));
    writer.setResolution(PlainDpi);
    writer.setPageLayout(page.Layout);
    const gridex::GridEXPrintLayout layout(grid, writer, QSizeF(writer.width(), writer.height()));
    page.Scale = layout.Scale();
    page.Padding = layout.Padding();
    for (std::size_t b = 0; b < layout.Bands().size(); ++b) {
        std::vector<PlainColumn> band;
        for (const gridex::GridEXPrintLayout::Placed& placed : layout.Bands()[b]) {
            PlainColumn c;
            c.Left = placed.Left;
            c.TextWidth = placed.TextWidth;
            // A placed column with no Source is the row number column: right-aligned, under the
            // layout's number caption. A Source overrides all of these.
            c.Align = Qt::AlignRight;
            c.HeaderAlign = Qt::AlignRight;
            c.Caption = gridex::GridEXPrintLayout::NumberCaption();
            if (const gridex::GridEXColumn* source = placed.Source) {
                // A column without a data field is matched to the statement by its key.
                c.Field = source->DataField().isEmpty() ? source->Key() : source->DataField();
                c.Caption = source->Caption();
                c.Format = source->Format();
                c.Wrap = source->WordWrap();
                c.Align = PlainAlign(source->TextAlignment());
                c.HeaderAlign = PlainAlign(source->HeaderAlignment());
            }
            band.push_back(c);
        }
        page.Bands.push_back(band);
        page.BandWidths.push_back(layout.BandWidth(int(b)));
    }
    // The first header string becomes the centred title. Every later one goes, in the map's order,
    // to HeaderTexts.
    for (auto it = settings.HeaderStrings().begin(); it != settings.HeaderStrings().end(); ++it)
        (page.Title.isNull() && it == settings.HeaderStrings().begin() ? page.Title : page.HeaderTexts.emplace_back()) =
            it.value();
    page.FooterFont = settings.FooterFont();
    for (auto it = settings.FooterStrings().begin(); it != settings.FooterStrings().end(); ++it)
        page.Footers << it.value();
    page.RepeatHeaders = settings.RepeatHeaders;

    // Rows are numbered from 1. ReadAhead loads rows 1 to sample before GetRowData reads them,
    // with at most 50 rows sampled.
    const int sample = std::min(grid.RowCount(), 50);
    grid.ReadAhead(1, sample);
    for (const PlainColumn& c : page.Bands.front())
        if (!c.Field.isEmpty())
            page.SampleFields.push_back(c.Field);
    for (int row = 1; row <= sample; ++row) {
        QStringList texts;
        const gridex::GridEXRowData data = grid.GetRowData(row);
        // Only visible columns whose field is among SampleFields are kept, in the grid's position
        // order.
        for (const gridex::GridEXColumn* column : grid.Columns().InPositionOrder())
            if (column->Visible() && page.SampleFields.end() != std::find(page.SampleFields.begin(), page.SampleFields.end(),
                                                                          column->DataField().isEmpty() ? column->Key()
                                                                                                        : column->DataField()))
                texts << data.Text(column->Index());
        page.Sample.push_back(texts);
    }
    return page;
}

// A value of the statement as the list shows it.
inline QString PlainText(sqlite3_stmt* st, int field, const QString& format) {
    // Numbers follow Polish conventions: a decimal comma and the locale's group separator.
    static const QLocale polish(QLocale::Polish, QLocale::Poland);
    switch (sqlite3_column_type(st, field)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double value = sqlite3_column_double(st, field);
        // With no format, up to 15 significant digits are kept, so 2.5 prints as "2,5".
        if (format.isEmpty())
            return polish.toString(value, 'g', 15);
        // The number of decimals is the count of characters after the format's point. For "#
        // ##0.00" the point is at 5 of 8, giving 8 - 5 - 1 = 2 decimals, so 1234.5 prints as "1
        // 234,50". A format with no point gives 0 decimals.
        const int point = int(format.indexOf(QLatin1Char('.')));
        return polish.toString(value, 'f', point < 0 ? 0 : int(format.size()) - point - 1);
    }
    default: {
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, field)),
                                               sqlite3_column_bytes(st, field));
        // The text's first ten characters are read as an ISO yyyy-MM-dd date and rewritten as
        // dd.MM.yyyy. A prefix that doesn't parse gives an empty text.
        if (format == QLatin1String("Short Date"))
            return QDate::fromString(text.left(10), Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy"));
        return text;
    }
    }
}

// The lines of a text in a column: a text wider than a wrapped column breaks at word boundaries.
inline QStringList PlainLines(const QString& text, const PlainColumn& column, const QFont& font, const QFontMetricsF& metrics,
                              QPaintDevice* device) {
    // An empty text has no lines, but the row height still counts it as one line.
    if (text.isEmpty())
        return {};
    // An unwrapped column keeps its text on one line even when it is wider than the column.
    if (!column.Wrap || metrics.horizontalAdvance(text) <= column.TextWidth)
        return {text};
    QStringList lines;
    QTextLayout layout(text, font, device);
    QTextOption option;
    // A line breaks inside a word only when the word alone is wider than the column.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(column.TextWidth);
        // Trimming drops the space left at each break.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// Draws the list's rows from the statement into the PDF file and returns the number of pages; a text
// of the first rows that differs from the list's is told in mismatch.
inline int PlainPrint(sqlite3* raw, const QString& sql, const PlainPage& page, const QString& file, QString* mismatch) {
    int pages = 0;
    {
        QPdfWriter writer(file);
        writer.setResolution(PlainDpi);
        writer.setPageLayout(page.Layout);
        QPainter painter(&writer);
        // From here on, all sizes are in the layout's units. The page's size is therefore divided
        // by the same scale.
        painter.scale(page.Scale, page.Scale);
        const double pageWidth = writer.width() / page.Scale;
        const double pageHeight = writer.height() / page.Scale;
        const double pad = page.Padding;
        QFont bold = page.Font;
        bold.setBold(true);
        QFont title = bold;
        // The title is two points larger than the body font, or 10 points when the font has no
        // point size.
        title.setPointSizeF(page.Font.pointSizeF() > 0 ? page.Font.pointSizeF() + 2 : 10);
        const QFontMetricsF metrics(page.Font, &writer);
        const double lineHeight = metrics.height();
        const double spacing = metrics.lineSpacing();
        const double textTop = 0.2 * lineHeight;
        // A row of n lines is one line height, plus a line spacing for each further line, plus
        // textTop above and below. For example, 3 lines give lineHeight + 2·spacing +
        // 0.4·lineHeight, and 0 lines count as 1.
        const auto height = [&](int lines) { return lineHeight + (std::max(lines, 1) - 1) * spacing + 2 * textTop; };
        const QPen rule(page.Ink, 0.75 * PlainDpi / 96.0);

        // The page header: the title and the other texts, each in its lines.
        struct HeaderText {
            QStringList Lines;
            QFont Font;
            Qt::Alignment Align;
            double Spacing;
            double Height;
        };
        std::vector<HeaderText> header;
        // Index -1 stands for the title, which is bold, larger and centred. The other header texts
        // use the body font, left-aligned.
        for (int i = -1; i < int(page.HeaderTexts.size()); ++i) {
            const QString text = i < 0 ? page.Title : page.HeaderTexts[i];
            const QFont& f = header.empty() && i < 0 ? title : page.Font;
            QString flat = text;
            // CRLF is reduced to LF and trailing empty lines are dropped. A text left with no
            // lines adds nothing to the header.
            flat.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            QStringList lines = flat.split(QLatin1Char('\n'));
            while (!lines.isEmpty() && lines.back().isEmpty())
                lines.removeLast();
            if (lines.isEmpty())
                continue;
            const QFontMetricsF m(f, &writer);
            // A header text takes one full line height, a line spacing for each further line, and
            // a gap of 0.3 line height below.
            header.push_back({lines, f, i < 0 ? Qt::AlignHCenter : Qt::AlignLeft, m.lineSpacing(),
                              m.height() + (lines.size() - 1) * m.lineSpacing() + m.height() * 0.3});
        }
        // The 2·pad matches the gap drawPages leaves after the header texts.
        double headerHeight = header.empty() ? 0 : 2 * pad;
        for (const HeaderText& h : header)
            headerHeight += h.Height;
        // The first row on a page with headers starts below the header block and the caption row.
        const double top = headerHeight + height(1);
        const QFontMetricsF footerMetrics(page.FooterFont, &writer);
        const double footerLine = footerMetrics.height() * 1.2;
        const int footerLines = std::max(1, int(page.Footers.size()));
        // Rows must end above this line. At least one footer line is reserved even when there are
        // no footers.
        const double bottom = pageHeight - footerLine * footerLines - 2 * pad;
        const QString pageNumber = QStringLiteral("Strona ");
        // Footer texts end before the page number's place, which is measured with a five-digit
        // number.
        const double footerWidth = pageWidth - footerMetrics.horizontalAdvance(pageNumber + QStringLiteral("00000")) - 2 * pad;

        // The statement's column of each printed column.
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, sql.toUtf8().constData(), -1, &st, nullptr);
        // Each entry is the statement column of a printed column, or -1. A -1 prints the running
        // row number; that happens for the number column and for a field no column name matches.
        std::vector<std::vector<int>> fields(page.Bands.size());
        for (std::size_t b = 0; b < page.Bands.size(); ++b)
            for (const PlainColumn& c : page.Bands[b]) {
                int found = -1;
                // SQLite names a second column of the same name "typ:1".
                for (int i = 0; i < sqlite3_column_count(st) && !c.Field.isEmpty() && found < 0; ++i)
                    if (c.Field.compare(QString::fromUtf8(sqlite3_column_name(st, i)).section(u':', 0, 0), Qt::CaseInsensitive) == 0)
                        found = i;
                fields[b].push_back(found);
            }

        // Lines is the tallest cell's line count and is never below 1.
        struct Row {
            std::vector<std::vector<QStringList>> Cells;   // band, column: lines
            int Lines = 1;
        };
        // Rows are buffered because every band prints the same rows on its own page.
        std::vector<Row> rows;   // of the page being filled
        int number = 0;
        // Pages are numbered straight through the bands. With two bands, the first set of rows
        // fills pages 1 and 2 and the next set fills 3 and 4.
        const auto drawPages = [&] {
            for (std::size_t b = 0; b < page.Bands.size(); ++b) {
                if (pages > 0)
                    writer.newPage();
                ++pages;
                double y = 0;
                painter.setPen(page.Ink);
                // Without RepeatHeaders, later pages start straight with rows at y = 0, which
                // matches the reset after each flush.
                if (pages == 1 || page.RepeatHeaders) {
                    for (const HeaderText& h : header) {
                        painter.setFont(h.Font);
                        for (int i = 0; i < h.Lines.size(); ++i)
                            painter.drawText(QRectF(0, y + i * h.Spacing, pageWidth, h.Spacing), int(h.Align | Qt::AlignTop),
                                             h.Lines[i]);
                        y += h.Height;
                    }
                    if (!header.empty())
                        y += 2 * pad;
                    painter.setFont(bold);
                    for (const PlainColumn& c : page.Bands[b])
                        painter.drawText(QRectF(c.Left + pad, y, c.TextWidth, height(1)), int(c.HeaderAlign | Qt::AlignVCenter),
                                         c.Caption);
                    y += height(1);
                    painter.setPen(rule);
                    painter.drawLine(QPointF(0, y), QPointF(page.BandWidths[b], y));
                    painter.setPen(page.Ink);
                }
                painter.setFont(page.Font);
                for (const Row& row : rows) {
                    const double h = height(row.Lines);
                    for (std::size_t c = 0; c < page.Bands[b].size(); ++c) {
                        const PlainColumn& column = page.Bands[b][c];
                        const QStringList& lines = row.Cells[b][c];
                        // A cell's lines are centred in the row. A one-line cell in a three-line
                        // row starts spacing + textTop below the row's top.
                        const double cellTop = y + (h - (height(int(lines.size())) - 2 * textTop)) / 2;
                        for (int i = 0; i < lines.size(); ++i)
                            painter.drawText(QRectF(column.Left + pad, cellTop + i * spacing, column.TextWidth, spacing),
                                             int(column.Align | Qt::AlignTop), lines[i]);
                    }
                    y += h;
                }
                painter.setFont(page.FooterFont);
                // Footers stack up from the bottom. The page number sits right-aligned on the last
                // footer line.
                double fy = pageHeight - footerLine * footerLines;
                for (const QString& text : page.Footers) {
                    painter.drawText(QRectF(0, fy, footerWidth, footerLine), Qt::AlignLeft | Qt::AlignVCenter, text);
                    fy += footerLine;
                }
                painter.drawText(QRectF(0, pageHeight - footerLine, pageWidth, footerLine), Qt::AlignRight | Qt::AlignVCenter,
                                 pageNumber + QString::number(pages));
            }
            rows.clear();
        };

        // y measures how full the current page is. All bands share the row heights, so one measure
        // serves every band.
        double y = top;
        while (sqlite3_step(st) == SQLITE_ROW) {
            Row row;
            ++number;
            for (std::size_t b = 0; b < page.Bands.size(); ++b) {
                std::vector<QStringList> cells;
                for (std::size_t c = 0; c < page.Bands[b].size(); ++c) {
                    const PlainColumn& column = page.Bands[b][c];
                    const QString text = fields[b][c] < 0 ? QString::number(number) : PlainText(st, fields[b][c], column.Format);
                    cells.push_back(PlainLines(text, column, page.Font, metrics, &writer));
                    row.Lines = std::max(row.Lines, int(cells.back().size()));
                }
                row.Cells.push_back(std::move(cells));
            }
            // Only the first difference is kept, and only rows within the sample are checked. The
            // texts follow the SampleFields order and come from the first band's columns.
            if (mismatch && mismatch->isEmpty() && number <= int(page.Sample.size())) {
                QStringList texts;
                for (const QString& field : page.SampleFields)
                    for (std::size_t c = 0; c < page.Bands.front().size(); ++c)
                        if (page.Bands.front()[c].Field == field)
                            texts << PlainText(st, fields.front()[c], page.Bands.front()[c].Format);
                if (texts != page.Sample[std::size_t(number - 1)])
                    *mismatch = QStringLiteral("row %1: „%2” against the list's „%3”")
                                    .arg(number)
                                    .arg(texts.join(QStringLiteral("|")), page.Sample[std::size_t(number - 1)].join(QStringLiteral("|")));
            }
            const double h = height(row.Lines);
            // A page is never flushed empty. A row too tall for an empty page is still placed and
            // runs past the bottom.
            if (y + h > bottom && !rows.empty()) {
                drawPages();
                y = page.RepeatHeaders ? top : 0;
            }
            rows.push_back(std::move(row));
            y += h;
        }
        // The last flush runs even when the statement returns no rows. It then prints one page per
        // band, with its header and footers.
        drawPages();
        sqlite3_finalize(st);
    }
    return pages;
}

} // namespace bench
