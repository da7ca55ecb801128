#include "platform/gridex/GridEXCardModel.h"

#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXModel.h"

namespace gridex {

GridEXCardModel::GridEXCardModel(GridEX& grid) : QAbstractListModel(&grid), grid_(grid) {}

void GridEXCardModel::Reset() {
    beginResetModel();
    endResetModel();
}

int GridEXCardModel::rowCount(const QModelIndex& parent) const {
    // Empty while the table is shown, so a long list is not laid out twice.
    return parent.isValid() || grid_.View() != jgexCard ? 0 : grid_.RowCount();
}

QVariant GridEXCardModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const int row = index.row() + 1;
    const GridEXRowData rowData = grid_.GetRowData(row);
    if (rowData.RowType() == jgexRowTypeGroupHeader)
        return rowData.GroupCaption();
    // A record card lists every shown column; a footer card its group's totals.
    const bool footer = rowData.RowType() == jgexRowTypeGroupFooter;
    QStringList lines;
    if (footer)
        lines.append(rowData.GroupCaption());
    for (auto* column : grid_.Columns().InPositionOrder())
        if (column->Visible() && (!footer || !rowData.Value(column->Index()).isNull()))
            lines.append(column->Caption() + QStringLiteral(": ") + rowData.Text(column->Index()));
    return lines.join(QLatin1Char('\n'));
}

} // namespace gridex
