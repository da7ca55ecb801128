#pragma once

#include <QSizeF>
#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace gridex {

class GridEX;

// Draws a grid onto printer pages: the numbered header lines, the column headers, every shown row
// (group rows included) and the numbered footer lines in the footer font, in the grid's font and
// fore colour, each row as high as its lines, a page number on every page. The columns stand as
// GridEXPrintLayout places them. A row goes whole onto a page unless it is taller than one; each
// part of such a row leads with its number and first column. A group caption goes onto a page
// only with its first row, and a group that goes on over a page has its caption repeated at the
// page's top with " (cd.)": whole, or its first line alone where the whole would take much of the
// page. A caption taller than a page goes on over pages as a tall row does, each later part led by
// its first line with " (cd.)". The footer is never smaller than the printout's smallest size. Used
// for printing and for the preview.
class GridEXPageDrawer {
public:
    explicit GridEXPageDrawer(const GridEX& grid) : grid_(grid) {}
    // Returns the number of pages drawn (0 when the device cannot be painted on).
    int Draw(QPagedPaintDevice& device) const;
    // Draws onto an active painter whose device holds one page of the given size (device pixels);
    // newPage moves on to the next page. Returns the number of pages.
    int Draw(QPainter& painter, const QSizeF& page, const std::function<void()>& newPage) const;

    // Told the number of pages once they are counted, before the first is drawn.
    std::function<void(int pages)> PagesCounted;
    // Told how many rows have been read and measured (done of total) before the first page is drawn.
    std::function<void(int done, int total)> RowsMeasured;

private:
    const GridEX& grid_;
};

} // namespace gridex
