/*
 * Takes a snapshot of a grid's font, fore colour, column widths by 1-based index and printer
 * settings; ApplyTo writes the snapshot back to a grid.
 */
#include "platform/gridex/GridEXPrintState.h"

#include "platform/gridex/GridEX.h"

namespace gridex {

GridEXPrintState GridEXPrintState::Of(const GridEX& grid) {
    GridEXPrintState state{grid.Font(), grid.ForeColor(), {}, grid.PrinterProperties()};
    const GridEXColumns& columns = grid.Columns();
    state.Widths.reserve(std::size_t(columns.Count()));
    for (int i = 1; i <= columns.Count(); ++i)
        state.Widths.push_back(columns.Item(i).Width());
    return state;
}

void GridEXPrintState::ApplyTo(GridEX& grid) const {
    grid.SetFont(Font);
    grid.SetForeColor(ForeColor);
    GridEXColumns& columns = grid.Columns();
    // Stops at whichever is shorter, the grid's columns or the saved widths, and sets only the
    // widths that differ.
    for (int i = 1; i <= columns.Count() && i <= int(Widths.size()); ++i)
        if (columns.Item(i).Width() != Widths[std::size_t(i) - 1])
            columns.Item(i).SetWidth(Widths[std::size_t(i) - 1]);
    grid.PrinterProperties() = Printer;
}

} // namespace gridex
