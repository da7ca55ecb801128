#pragma once

#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXModel.h"
#include "platform/gridex/GridEXTableView.h"

namespace testsupport {

// Whether the grid's row shows whole between the top and the bottom of its rows' area.
inline bool RowShownWhole(const gridex::GridEX& grid, int row) {
    const int modelRow = grid.Model().ModelRow(row);
    for (int column = 0; modelRow >= 0 && column < grid.Model().columnCount(); ++column)
        if (!grid.Table().isColumnHidden(column)) {
            const QRect shown = grid.Table().visualRect(grid.Model().index(modelRow, column));
            return shown.isValid() && shown.top() >= 0 && shown.bottom() < grid.Table().viewport()->height();
        }
    return false;
}

// The grid's current row, the view's current cell on it, shown whole.
inline bool CurrentRowShownWhole(const gridex::GridEX& grid) {
    return grid.Row() >= 1 && grid.Table().currentIndex().row() == grid.Model().ModelRow(grid.Row()) &&
           RowShownWhole(grid, grid.Row());
}

} // namespace testsupport
