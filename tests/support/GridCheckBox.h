#pragma once

#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXModel.h"
#include "platform/gridex/GridEXTableView.h"

#include <QStyle>
#include <QStyledItemDelegate>

// Where a grid cell draws its check box, in the table's viewport, laid out as the cell lays it
// out; a mouse click there ticks or clears the box.
inline QRect CheckBoxRect(gridex::GridEX& grid, int row, int colIndex) {
    struct Layout : QStyledItemDelegate {
        using QStyledItemDelegate::initStyleOption;
    } layout;
    QTableView& table = grid.Table();
    const QModelIndex index = grid.Model().index(grid.Model().ModelRow(row), colIndex - 1);
    QStyleOptionViewItem option;
    option.initFrom(table.viewport());
    option.rect = table.visualRect(index);
    layout.initStyleOption(&option, index);
    return table.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &table);
}
