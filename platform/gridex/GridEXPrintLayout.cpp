#include "platform/gridex/GridEXPrintLayout.h"

#include "platform/forms/Twips.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXPrintFont.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <algorithm>

namespace gridex {

namespace {

// Rows are read from the source in runs of this many.
constexpr int ReadAheadRows = 1000;

} // namespace

GridEXPrintLayout::GridEXPrintLayout(const GridEX& grid, const QPaintDevice& device, const QSizeF& page) : page_(page) {
    Measure(grid, device);
    const double points = grid.Font().pointSizeF();
    Fit(grid.PrinterProperties().FitColumnsToPage == 1, points > 0 ? points : MinimumPointSize);
    SplitIntoBands();
}

void GridEXPrintLayout::Measure(const GridEX& grid, const QPaintDevice& device) {
    // Screen pixels to device pixels.
    const double k = device.logicalDpiX() / double(forms::PixelsPerInch);
    padding_ = 3 * k;
    const QFont font = PrintFont(grid.Font());
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF metrics(font, &device);
    const QFontMetricsF boldMetrics(bold, &device);
    rowHeight_ = metrics.height() * 1.4;

    for (const GridEXColumn* column : grid.Columns().InPositionOrder())
        if (column->Visible()) {
            double width = column->Width() * k;
            if (!column->WordWrap())
                width = std::max(width, boldMetrics.horizontalAdvance(column->Caption()) + 2 * padding_);
            columns_.push_back({column, width});
        }

    const int rows = grid.RowCount();
    heights_.reserve(rows);
    for (int row = 1; row <= rows; ++row) {
        if ((row - 1) % ReadAheadRows == 0)
            grid.ReadAhead(row, ReadAheadRows);
        const GridEXRowData data = grid.GetRowData(row);
        double height = rowHeight_;
        if (data.RowType() != jgexRowTypeGroupHeader) {
            const bool footer = data.RowType() == jgexRowTypeGroupFooter;
            for (Column& c : columns_) {
                const QString text = data.Text(c.Source->Index());
                if (text.isEmpty())
                    continue;
                if (c.Source->WordWrap() && !footer) {
                    const QRectF box(0, 0, std::max(1.0, c.Width - 2 * padding_), 1e6);
                    height = std::max(height, metrics.boundingRect(box, Qt::TextWordWrap, text).height() + padding_);
                } else {
                    const double need = (footer ? boldMetrics : metrics).horizontalAdvance(text) + 2 * padding_;
                    if (!c.Source->WordWrap())
                        c.Width = std::max(c.Width, need);
                }
            }
        }
        heights_.push_back(height);
    }
}

void GridEXPrintLayout::Fit(bool fitToPage, double pointSize) {
    double total = 0;
    for (const Column& c : columns_)
        total += c.Width;
    if (fitToPage && total > page_.width() && total > 0)
        scale_ = std::min(1.0, std::max(page_.width() / total, MinimumPointSize / pointSize));
    page_ /= scale_;
}

void GridEXPrintLayout::SplitIntoBands() {
    const double width = page_.width();
    std::vector<Placed> band;
    double left = 0;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const Column& c = columns_[i];
        if (!band.empty() && left + c.Width > width + 0.5 && band.size() > (bands_.empty() ? 0u : 1u)) {
            bands_.push_back(band);
            band = {{columns_.front().Source, 0, columns_.front().Width}};
            left = columns_.front().Width;
        }
        // A column wider than what is left of the page is cut at its edge.
        const double w = band.empty() ? c.Width : std::min(c.Width, std::max(width - left, 1.0));
        band.push_back({c.Source, left, w});
        left += w;
    }
    if (!band.empty() || bands_.empty())
        bands_.push_back(band);
}

double GridEXPrintLayout::BandWidth(int band) const {
    const std::vector<Placed>& b = bands_.at(band);
    return b.empty() ? 0 : b.back().Left + b.back().Width;
}

} // namespace gridex
