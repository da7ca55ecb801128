#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <functional>
#include <vector>

class QPaintDevice;

namespace gridex {

class GridEX;
class GridEXColumn;

// Where a grid's columns and rows stand on printed pages. Widths are the grid's, each widened to
// its caption and its widest value, unless it wraps, so that no value is cut; a column that wraps
// is widened to its widest word, so that words break only where they are wider than a page holds;
// a value wider than a page wraps within its column instead, and every row is as high as its
// lines. A group caption wraps within the page and its row is as high as its lines. When they
// are fitted to the page the whole printout is drawn smaller, fonts, widths and row heights
// together, never smaller than MinimumPointSize for the grid's font; the gap between columns keeps
// its size on paper. What is still too wide then goes on in bands of columns, each band a page of
// its own, every band after the first led by the row's first column, and every band then led by
// the row's number, so that a row can be found on each of its pages.
// Sizes are in the device's pixels before scaling.
class GridEXPrintLayout {
public:
    static constexpr double MinimumPointSize = 5.0;
    // The caption over the rows' numbers.
    static QString NumberCaption() { return QStringLiteral("Lp."); }
    // A group caption repeated at the top of a page its group goes on to.
    static QString Continued(const QString& caption) { return caption + QStringLiteral(" (cd.)"); }

    struct Column {
        const GridEXColumn* Source;
        double TextWidth;
        bool Wraps;                   // its values break into lines: it wraps, or was narrowed to the page
    };
    struct Placed {
        const GridEXColumn* Source;   // nullptr: the row's number
        double Left;
        double Width;
        double TextWidth;             // between the gaps at both sides
        bool Wraps;                   // else every value of it takes a line
    };
    struct Row {
        int Lines;                    // the most lines of any of its cells (a group caption's), at least 1
        int Number;                   // data rows counted from 1; 0 for group rows
        int Type;                     // gridex::RowType
        int Level;                    // of a group row, from 0
        int ContinuedLines;           // of a group caption repeated as Continued; 0 for other rows
    };

    // Rows are read from the grid's source this many together: a list whose every read costs the
    // whole of a view (a total over all its items) is read in few of them.
    static constexpr int RowsReadTogether = 10000;
    // Told how many of the rows have been measured (done of total) as the measuring goes on.
    using Measured = std::function<void(int done, int total)>;

    // Measures the grid's shown columns and rows for a page of the given size on the device.
    GridEXPrintLayout(const GridEX& grid, const QPaintDevice& device, const QSizeF& page, const Measured& measured = {});

    double Scale() const { return scale_; }
    // The page in the units the printout is drawn in (before the scale).
    QSizeF Page() const { return page_; }
    // The gap at each side of a column's text.
    double Padding() const { return padding_; }
    // A row of one line, and a row (or the part of one) of the given number of lines.
    double RowHeight() const { return Height(1); }
    double Height(int lines) const;
    double LineSpacing() const { return lineSpacing_; }
    // Where the first line of a row's text stands below the row's top.
    double TextTop() const { return textTop_; }
    // The shown rows, from row 1.
    const std::vector<Row>& Rows() const { return rows_; }
    const std::vector<std::vector<Placed>>& Bands() const { return bands_; }
    double BandWidth(int band) const;
    // Group captions wrap within this width.
    double CaptionWidth() const { return page_.width() - 2 * padding_; }
    // Leads every band with the rows' numbers, as a printout whose rows go on over pages needs.
    void NumberRows();
    bool Numbered() const { return numbered_; }

private:
    void Measure(const GridEX& grid, const QPaintDevice& device, const Measured& measured);
    // Counts each row's lines; first also widens the columns that do not wrap to their values
    // and those that wrap to their words. Returns the number of data rows, and whether any
    // column that wraps was widened after rows were counted in it.
    int MeasureRows(const GridEX& grid, const QPaintDevice& device, bool widen, const Measured& progress,
                    bool* rewrapped = nullptr);
    // Counts the lines of the group captions in the width of the page.
    void MeasureCaptions(const GridEX& grid, const QPaintDevice& device);
    // Narrows the columns wider than a page can hold; true when any was.
    bool LimitToPage();
    void Fit(bool fitToPage, double pointSize);
    void SplitIntoBands(bool numbered);

    std::vector<Column> columns_;
    std::vector<Row> rows_;
    std::vector<std::vector<Placed>> bands_;
    QSizeF page_;
    double scale_ = 1;
    double gap_ = 0;        // the gap at each side of a text on paper, in device pixels
    double padding_ = 0;
    double lineHeight_ = 0;
    double lineSpacing_ = 0;
    double textTop_ = 0;
    double numberWidth_ = 0;
    bool numbered_ = false;
};

} // namespace gridex
