#include "platform/gridex/GridEXPageDrawer.h"

#include "platform/forms/Twips.h"
#include "platform/gridex/GridEX.h"

#include <QFontMetrics>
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

struct PrintColumn {
    const GridEXColumn* Column;
    double Left;
    double Width;
};

} // namespace

int GridEXPageDrawer::Draw(QPagedPaintDevice& device) const {
    const GridEXPrinterSettings& settings = grid_.PrinterProperties();
    device.setPageLayout(settings.PageLayout());
    QPainter painter(&device);
    if (!painter.isActive())
        return 0;
    const double scale = device.logicalDpiX() / double(forms::PixelsPerInch);   // screen pixels to device pixels
    const double pageWidth = device.width();
    const double pageHeight = device.height();
    const QColor ink = grid_.ForeColor().isValid() ? grid_.ForeColor() : QColor(Qt::black);

    QFont font = grid_.Font();
    QFont bold = font;
    bold.setBold(true);
    QFont title = bold;
    title.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() + 2 : 10);
    const QFont footerFont = settings.FooterFont();
    const double rowHeight = QFontMetrics(font, &device).height() * 1.4;
    const double pad = 3 * scale;

    // Columns in display order, scaled down to the page when asked to.
    std::vector<PrintColumn> columns;
    double total = 0;
    for (const auto* column : grid_.Columns().InPositionOrder())
        if (column->Visible()) {
            columns.push_back({column, total, column->Width() * scale});
            total += column->Width() * scale;
        }
    if (settings.FitColumnsToPage == 1 && total > pageWidth && total > 0) {
        const double k = pageWidth / total;
        for (auto& c : columns) {
            c.Left *= k;
            c.Width *= k;
        }
    }

    // Footer lines take the bottom of every page.
    QStringList footers;
    for (auto it = settings.FooterStrings().begin(); it != settings.FooterStrings().end(); ++it)
        footers.append(it.value());
    const double footerLine = QFontMetrics(footerFont, &device).height() * 1.2;
    // At least one footer line: the page number stands on the last one.
    const int footerLines = qMax(1, int(footers.size()));
    const double bodyBottom = pageHeight - footerLine * footerLines - pad * 2;

    int page = 1;
    double y = 0;
    const auto drawFooters = [&] {
        painter.setFont(footerFont);
        painter.setPen(ink);
        double fy = pageHeight - footerLine * footerLines;
        for (const QString& text : footers) {
            painter.drawText(QRectF(0, fy, pageWidth, footerLine), Qt::AlignLeft | Qt::AlignVCenter, text);
            fy += footerLine;
        }
        painter.drawText(QRectF(0, pageHeight - footerLine, pageWidth, footerLine),
                         Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Strona ") + QString::number(page));
    };
    const auto drawTop = [&] {
        painter.setPen(ink);
        if (page == 1 || settings.RepeatHeaders) {
            bool first = true;
            for (auto it = settings.HeaderStrings().begin(); it != settings.HeaderStrings().end(); ++it) {
                if (it.value().isEmpty())
                    continue;
                painter.setFont(first ? title : font);
                const double h = QFontMetrics(painter.font(), &device).height() * 1.3;
                painter.drawText(QRectF(0, y, pageWidth, h), (first ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, it.value());
                y += h;
                first = false;
            }
            if (!first)
                y += pad * 2;
        }
        if (grid_.ColumnHeaders() && (page == 1 || settings.RepeatHeaders)) {
            painter.setFont(bold);
            for (const auto& c : columns)
                painter.drawText(QRectF(c.Left + pad, y, qMax(0.0, c.Width - 2 * pad), rowHeight),
                                 Align(c.Column->HeaderAlignment()), c.Column->Caption());
            y += rowHeight;
            painter.drawLine(QPointF(0, y), QPointF(columns.empty() ? 0 : columns.back().Left + columns.back().Width, y));
        }
    };

    drawTop();
    const int rows = grid_.RowCount();
    const QFontMetricsF metrics(font, &device);
    // A data row grows to the tallest wrapped cell.
    const auto heightOf = [&](const GridEXRowData& data) {
        double height = rowHeight;
        if (data.RowType() != jgexRowTypeGroupHeader && data.RowType() != jgexRowTypeGroupFooter)
            for (const auto& c : columns)
                if (c.Column->WordWrap()) {
                    const QRectF box(0, 0, qMax(1.0, c.Width - 2 * pad), 1e6);
                    const QString text = data.Text(c.Column->Index());
                    height = qMax(height, metrics.boundingRect(box, Qt::TextWordWrap, text).height() + pad);
                }
        return height;
    };
    for (int row = 1; row <= rows; ++row) {
        const GridEXRowData data = grid_.GetRowData(row);
        const double height = heightOf(data);
        if (y + height > bodyBottom && y > 0) {
            drawFooters();
            device.newPage();
            ++page;
            y = 0;
            drawTop();
        }
        painter.setPen(ink);
        if (data.RowType() == jgexRowTypeGroupHeader) {
            painter.setFont(bold);
            painter.drawText(QRectF(pad, y, pageWidth - 2 * pad, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, data.GroupCaption());
        } else if (data.RowType() == jgexRowTypeGroupFooter) {
            // The group's totals under their columns, above a thin rule.
            painter.drawLine(QPointF(0, y), QPointF(columns.empty() ? 0 : columns.back().Left + columns.back().Width, y));
            painter.setFont(bold);
            for (const auto& c : columns)
                painter.drawText(QRectF(c.Left + pad, y, qMax(0.0, c.Width - 2 * pad), rowHeight),
                                 Align(c.Column->TextAlignment()), data.Text(c.Column->Index()));
        } else {
            painter.setFont(font);
            for (const auto& c : columns)
                painter.drawText(QRectF(c.Left + pad, y, qMax(0.0, c.Width - 2 * pad), height),
                                 int(Align(c.Column->TextAlignment())) |
                                     (c.Column->WordWrap() ? int(Qt::TextWordWrap) : 0),
                                 data.Text(c.Column->Index()));
        }
        y += height;
    }
    drawFooters();
    return page;
}

} // namespace gridex
