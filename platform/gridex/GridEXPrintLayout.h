#pragma once

#include <QFont>
#include <QSizeF>
#include <vector>

class QPaintDevice;

namespace gridex {

class GridEX;
class GridEXColumn;

// Where a grid's columns stand on printed pages. Widths are the grid's, each widened to its caption
// and its widest value, unless it wraps, so that no value is cut. When they are fitted to the page
// the whole printout is drawn smaller, fonts, widths and row heights together; never smaller than
// MinimumPointSize for the grid's font: what is still too wide then goes on in bands of columns,
// each band a page of its own, every band after the first led by the row's first column.
// Sizes are in the device's pixels before scaling.
class GridEXPrintLayout {
public:
    static constexpr double MinimumPointSize = 5.0;

    struct Column {
        const GridEXColumn* Source;
        double Width;
    };
    struct Placed {
        const GridEXColumn* Source;
        double Left;
        double Width;
    };

    // Measures the grid's shown columns and rows for a page of the given size on the device.
    GridEXPrintLayout(const GridEX& grid, const QPaintDevice& device, const QSizeF& page);

    double Scale() const { return scale_; }
    // The page in the units the printout is drawn in (before the scale).
    QSizeF Page() const { return page_; }
    double Padding() const { return padding_; }
    double RowHeight() const { return rowHeight_; }
    // The height of each shown row, from row 1.
    const std::vector<double>& RowHeights() const { return heights_; }
    const std::vector<std::vector<Placed>>& Bands() const { return bands_; }
    double BandWidth(int band) const;

private:
    void Measure(const GridEX& grid, const QPaintDevice& device);
    void Fit(bool fitToPage, double pointSize);
    void SplitIntoBands();

    std::vector<Column> columns_;
    std::vector<double> heights_;
    std::vector<std::vector<Placed>> bands_;
    QSizeF page_;
    double scale_ = 1;
    double padding_ = 0;
    double rowHeight_ = 0;
};

} // namespace gridex
