#pragma once

#include "platform/gridex/GridEXPrinterSettings.h"

#include <QColor>
#include <QFont>
#include <vector>

namespace gridex {

class GridEX;

// What a grid's printout is drawn from that a print preview lets the employee change: the font,
// the fore colour, the columns' widths and the printer settings (page texts, page layout). Kept
// with the pages drawn from it, and put back when the drawing of a change is stopped.
struct GridEXPrintState {
    QFont Font;
    QColor ForeColor;
    std::vector<int> Widths;   // by column index, from the first
    GridEXPrinterSettings Printer;

    static GridEXPrintState Of(const GridEX& grid);
    void ApplyTo(GridEX& grid) const;
};

} // namespace gridex
