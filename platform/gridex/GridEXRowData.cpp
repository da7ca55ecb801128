/*
 * Reads one grid row at construction: its kind, its values (not for group headers) and its caption
 * (not for records). Text formats a value by its column's type, and the row height is read or set
 * through the table's vertical header, mapped to the model's row.
 */
#include "platform/gridex/GridEXRowData.h"

#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXModel.h"
#include "platform/gridex/GridEXTableView.h"

#include <QHeaderView>

namespace gridex {

GridEXRowData::GridEXRowData(const GridEX* grid, int row) : grid_(grid), row_(row) {
    const GridEXModel& model = grid->Model();
    // The new-row line is treated as a data row.
    kind_ = row == NewRowLine ? jgexRowTypeRecord : model.RowKind(row);
    if (kind_ != jgexRowTypeGroupHeader)
        values_ = model.RowValues(row);
    if (kind_ != jgexRowTypeRecord)
        caption_ = model.GroupCaption(row);
}

QVariant GridEXRowData::Value(int colIndex) const {
    // Column indexes start at 1; an index out of range gives an invalid QVariant.
    return colIndex >= 1 && colIndex <= values_.size() ? values_[colIndex - 1] : QVariant();
}

QString GridEXRowData::Text(int colIndex) const {
    if (colIndex < 1 || colIndex > grid_->Columns().Count() || kind_ == jgexRowTypeGroupHeader)
        return QString();
    const GridEXColumn& column = grid_->Columns().Item(colIndex);
    if (kind_ == jgexRowTypeGroupFooter)
        return FooterText(column, Value(colIndex));
    // Check boxes print as the words True or False.
    if (column.ColumnType() == jgexCheckBox)
        return Value(colIndex).toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return column.CellText(Value(colIndex));
}

int GridEXRowData::RowHeight() const {
    const int modelRow = grid_->Model().ModelRow(row_);
    // A row with no model row (index below 0) reports the grid's default row height.
    return modelRow < 0 ? grid_->RowHeight() : grid_->Table().verticalHeader()->sectionSize(modelRow);
}

void GridEXRowData::SetRowHeight(int height) const {
    const int modelRow = grid_->Model().ModelRow(row_);
    // A negative height sets the row back to the grid's default height; a row with no model row is
    // left as it is.
    if (modelRow >= 0)
        grid_->Table().verticalHeader()->resizeSection(modelRow, height < 0 ? grid_->RowHeight() : height);
}

} // namespace gridex
