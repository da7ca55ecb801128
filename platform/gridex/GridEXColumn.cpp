/*
 * Holds one column's settings and tells its owning grid of each change, passing whether the change
 * alters the grid's structure. A column with no grid only stores the new value. CellText picks the
 * text a cell shows for a stored value.
 */
#include "platform/gridex/GridEXColumn.h"

#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXFormat.h"

namespace gridex {

GridEXColumn::GridEXColumn(GridEX* grid, int index, const QString& key) : grid_(grid), index_(index), key_(key) {}

void GridEXColumn::Changed(bool structure) {
    // A column with no grid has nothing to redraw.
    if (grid_)
        grid_->ColumnChanged(this, structure);
}

void GridEXColumn::SetColPosition(int position) {
    // With a grid, the grid moves the column and renumbers every position, so position_ is not set
    // here.
    if (grid_)
        grid_->MoveColumn(this, position);
    else
        position_ = position;
}

void GridEXColumn::SetDataField(const QString& field) { dataField_ = field; Changed(true); }
void GridEXColumn::SetCaption(const QString& caption) { caption_ = caption; Changed(); }
void GridEXColumn::SetVisible(bool visible) {
    // Setting the same value again returns early, so the grid does not rebuild its structure for
    // nothing.
    if (visible_ == visible)
        return;
    visible_ = visible;
    Changed(true);
}
// A negative width is stored as 0.
void GridEXColumn::SetWidth(int width) { width_ = qMax(0, width); Changed(); }
void GridEXColumn::SetColumnType(int type) { columnType_ = type; Changed(); }
void GridEXColumn::SetDropDown(GridEX* grid) { dropDown_ = grid; Changed(); }
void GridEXColumn::SetHasValueList(bool on) { hasValueList_ = on; Changed(); }
void GridEXColumn::SetFormat(const QString& format) { format_ = format; Changed(); }
void GridEXColumn::SetTextAlignment(int alignment) { textAlignment_ = alignment; Changed(); }
void GridEXColumn::SetHeaderAlignment(int alignment) { headerAlignment_ = alignment; Changed(); }
void GridEXColumn::SetWordWrap(bool on) { wordWrap_ = on; Changed(); }
void GridEXColumn::SetAggregateFunction(int function) {
    // A total changes only the footers, so the grid is told through TotalsChanged rather than
    // Changed.
    aggregate_ = function;
    if (grid_)
        grid_->TotalsChanged();
}

void GridEXColumn::AutoSize() {
    if (grid_)
        grid_->AutoSizeColumn(this);
}

QString GridEXColumn::CellText(const QVariant& value) const {
    if (columnType_ == jgexCheckBox)
        return QString();
    if (value.isNull())
        return QString();
    // An empty value list falls through to the drop-down and then the format, so turning on
    // HasValueList without items shows formatted values.
    if (hasValueList_ && valueList_.Count() > 0)
        return valueList_.TextFor(value);
    if (editType_ == jgexEditDropDown && dropDown_)
        return dropDown_->DropDownText(value);
    return FormatValue(value, format_);
}

} // namespace gridex
