#include "platform/gridex/GridEX.h"

#include "platform/dao/Field.h"
#include "platform/gridex/GridEXApplying.h"
#include "platform/gridex/GridEXBoundRows.h"
#include "platform/gridex/GridEXCardView.h"
#include "platform/gridex/GridEXMemoryRows.h"
#include "platform/gridex/GridEXModel.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/vb/VbError.h"

#include <QHash>
#include <QHeaderView>
#include <QScrollBar>

namespace gridex {

// ---- rows -------------------------------------------------------------------------------------

void GridEX::SetDataMode(int mode) {
    if (mode == dataMode_)
        return;
    dataMode_ = mode;
    BindSource();
}

void GridEX::SetRecordset(dao::RecordsetPtr recordset) {
    recordset_ = std::move(recordset);
    if (recordset_ && (!holdFields_ || columns_.Count() == 0))
        BuildColumnsFromFields();
    dropDownCached_ = false;
    if (dataMode_ == jgexDMBound)
        BindSource();
}

QList<dao::SortName> GridEX::SourceOrder() const {
    if (dataMode_ != jgexDMBound || groups_.Count() > 0)
        return {};
    QList<dao::SortName> order;
    for (const GridEXSortItem& key : sortKeys_.All()) {
        const GridEXColumn* column = columns_.Find(key.ColumnKey);
        if (!column || column->DataField().isEmpty())
            return {};
        order.append(dao::SortName{column->DataField(), key.SortOrder == jgexSortDescending});
    }
    return order;
}

void GridEX::BuildColumnsFromFields() {
    GridEXApplying guard(applying_);
    columns_.columns_.clear();
    for (int f = 0; f < recordset_->FieldCount(); ++f) {
        dao::Field& field = recordset_->Fields(f);
        const QString name = field.Name();
        auto column = std::make_unique<GridEXColumn>(this, f + 1, name);
        column->caption_ = name;
        column->dataField_ = name;
        column->position_ = f + 1;
        switch (field.Type()) {
        case dao::dbBoolean:
            column->columnType_ = jgexCheckBox;
            column->dataType_ = jgexDataBoolean;
            break;
        case dao::dbDate:
            column->dataType_ = jgexDataDate;
            break;
        case dao::dbByte: case dao::dbInteger: case dao::dbLong: case dao::dbCurrency: case dao::dbSingle:
        case dao::dbDouble: case dao::dbBigInt: case dao::dbDecimal:
            column->dataType_ = jgexDataNumber;
            break;
        default:
            break;
        }
        columns_.columns_.push_back(std::move(column));
    }
    model_->ColumnsChanged();
    ApplyColumnsToView();
}

void GridEX::BindSource() {
    memoryRows_ = nullptr;
    if (dataMode_ == jgexUnbound) {
        auto rows = std::make_unique<GridEXMemoryRows>(*this);
        memoryRows_ = rows.get();
        model_->SetSource(std::move(rows));
    } else if (recordset_) {
        model_->SetSource(std::make_unique<GridEXBoundRows>(recordset_, columns_));
    } else {
        model_->SetSource(nullptr);
    }
    row_ = 0;
    col_ = 0;
    cards_->Reset();
    if (RowCount() > 0)
        MoveCurrentTo(1, 0);
}

int GridEX::ItemCount() const { return model_->RecordCount(); }

void GridEX::SetItemCount(int count) {
    if (!memoryRows_)
        return;
    memoryRows_->SetCount(count);
    ReBind(true);
}

int GridEX::RowCount() const { return model_->RowCount(); }

void GridEX::ClampRow() {
    if (row_ > RowCount())
        row_ = RowCount();
    if (row_ == NewRowLine && !model_->NewRowLine())
        row_ = RowCount() > 0 ? 1 : 0;
}

void GridEX::MoveCurrentTo(int row, int colIndex) {
    // The current cell is one shown: typing goes into it.
    int column = colIndex >= 1 ? colIndex : table_->currentIndex().column() + 1;
    if (const int shown = ShownColumn(column); shown != 0)
        column = shown;
    column -= 1;
    const int modelRow = model_->ModelRow(row);
    if (modelRow >= 0 && column >= 0) {
        const QModelIndex cell = model_->index(modelRow, column);
        // The view tells no change for the cell it already holds, though the numbers may have left
        // it (SetCol(0)): they follow it again.
        if (table_->currentIndex() == cell && (row_ != row || col_ != column + 1))
            CurrentChanged(modelRow, column);
        else
            table_->setCurrentIndex(cell);
        return;
    }
    // No such cell in the view (no rows or no columns): only the numbers change.
    {
        GridEXApplying guard(applying_);
        table_->setCurrentIndex(QModelIndex());
    }
    const int lastRow = row_, lastCol = col_;
    row_ = modelRow >= 0 ? row : 0;
    col_ = colIndex >= 1 && colIndex <= columns_.Count() ? colIndex : 0;
    if (row_ != lastRow || col_ != lastCol)
        Q_EMIT RowColChange(lastRow, lastCol);
}

void GridEX::CurrentChanged(int modelRow, int modelColumn) {
    if (applying_)
        return;
    const int newRow = modelRow < 0 ? 0 : model_->GridRow(modelRow);
    const int newCol = modelColumn < 0 ? 0 : modelColumn + 1;
    const int lastRow = row_, lastCol = col_;
    if (newRow != lastRow && model_->DataChanged() && model_->PendingRow() == lastRow) {
        // Leaving an edited row stores it (a new record goes to the end, so the target keeps its number).
        if (!Update()) {
            // The row was refused: stay on it with its edits.
            GridEXApplying guard(applying_);
            const int back = model_->ModelRow(lastRow);
            table_->setCurrentIndex(back >= 0 ? model_->index(back, qMax(0, lastCol - 1)) : QModelIndex());
            return;
        }
    }
    if (lastRow == NewRowLine && newRow != NewRowLine && !model_->DataChanged())
        model_->DropPending();
    row_ = newRow;
    col_ = newCol;
    if (view_ == jgexCard)
        cards_->ShowRow(row_);
    if (row_ != lastRow || col_ != lastCol)
        Q_EMIT RowColChange(lastRow, lastCol);
}

void GridEX::SetRow(int row) {
    if (row == row_)
        return;
    if (row != NewRowLine && (row < 0 || row > RowCount()))
        throw vb::VbError(9, QStringLiteral("GridEX"));
    if (row == 0 && model_->DataChanged() && !Update())
        return;
    // A row the program makes current is shown: its groups open.
    if (row > 0 && model_->Map().Active() && model_->Map().Reveal(row - 1))
        ApplyHiddenRows();
    // A new row starts where typing goes into what is shown, whatever cell was current before.
    MoveCurrentTo(row, row == NewRowLine ? FirstInputColumn() : col_);
}

// The first column shown that takes input; else the first shown; 0 when none is shown.
int GridEX::FirstInputColumn() const {
    int shown = 0;
    for (auto* c : columns_.InPositionOrder()) {
        if (!c->Visible())
            continue;
        if (c->EditType() != jgexEditNone)
            return c->Index();
        if (shown == 0)
            shown = c->Index();
    }
    return shown;
}

void GridEX::SetCol(int colIndex) {
    if (colIndex <= 0 || colIndex > columns_.Count()) {
        const int lastRow = row_, lastCol = col_;
        col_ = 0;
        if (lastCol != 0)
            Q_EMIT RowColChange(lastRow, lastCol);
        return;
    }
    if (row_ == 0) {
        col_ = colIndex;
        return;
    }
    MoveCurrentTo(row_, colIndex);
}

int GridEX::FirstRow() const {
    const int modelRow = table_->rowAt(0);
    return modelRow < 0 ? 0 : model_->GridRow(modelRow);
}

void GridEX::SetFirstRow(int row) {
    const int modelRow = model_->ModelRow(row);
    if (modelRow < 0)
        return;
    // The view scrolls only to a cell it shows: the first column may be a hidden one.
    for (int column = 0; column < model_->columnCount(); ++column)
        if (!table_->isColumnHidden(column)) {
            table_->scrollTo(model_->index(modelRow, column), QAbstractItemView::PositionAtTop);
            return;
        }
}

void GridEX::SetRowAtPlace(int row) {
    const int count = RowCount();
    if (count == 0)
        return;
    int target = qBound(1, row, count);
    const GridEXRowMap& map = model_->Map();
    if (map.Active()) {
        while (target >= 1 && map.Hidden(target - 1))
            target = map.At(target - 1).Parent + 1;
        // An open group's header or a sum line holds no record to work on: the next row that
        // does, else the last one before.
        const auto holdsRecords = [&](int r) {
            return !map.Hidden(r - 1) && (model_->RowKind(r) == jgexRowTypeRecord ||
                                          (model_->RowKind(r) == jgexRowTypeGroupHeader &&
                                           !map.IsExpanded(map.At(r - 1).GroupKey)));
        };
        if (target >= 1 && !holdsRecords(target)) {
            int found = 0;
            for (int r = target + 1; r <= count && !found; ++r)
                if (holdsRecords(r))
                    found = r;
            for (int r = target - 1; r >= 1 && !found; --r)
                if (holdsRecords(r))
                    found = r;
            if (found)
                target = found;
        }
    }
    if (target >= 1)
        MoveCurrentTo(target, col_);
}

void GridEX::RestoreFirstRow(int row) {
    if (row > 0)
        SetFirstRow(row);
    // Qt scrolls to the current cell only while the view is shown, and so does this.
    const QModelIndex current = table_->currentIndex();
    if (!current.isValid() || !table_->isVisible())
        return;
    const int left = ScrollLeft();
    table_->scrollTo(current, QAbstractItemView::EnsureVisible);
    SetScrollLeft(left);
}

int GridEX::ScrollLeft() const { return table_->horizontalScrollBar()->value(); }

void GridEX::SetScrollLeft(int pixels) { table_->horizontalScrollBar()->setValue(pixels); }

int GridEX::ScrollTop() const { return table_->verticalScrollBar()->value(); }

bool GridEX::Find(int colIndex, int condition, const QVariant& value) {
    // Walks every record, those of collapsed groups too.
    if (colIndex < 1 || colIndex > columns_.Count())
        throw vb::VbError(9, QStringLiteral("GridEX"));
    const int count = RowCount();
    for (int row = 1; row <= count; ++row) {
        if (model_->RowKind(row) != jgexRowTypeRecord)
            continue;
        const QVariant cell = model_->RowValues(row).value(colIndex - 1);
        const bool same = SameValue(cell, value);
        if (condition == jgexNotEqual ? !same : same) {
            SetRow(row);
            return row_ == row;
        }
    }
    return false;
}

// One walk over the records, however many values: a list read again looks for its place so.
bool GridEX::FindFirstOf(int colIndex, const QList<QVariant>& values) {
    if (colIndex < 1 || colIndex > columns_.Count())
        throw vb::VbError(9, QStringLiteral("GridEX"));
    QHash<QString, int> rank;
    for (int i = 0; i < values.size(); ++i)
        if (!values.at(i).isNull() && !rank.contains(values.at(i).toString()))
            rank.insert(values.at(i).toString(), i);
    int best = -1;
    int bestRow = 0;
    const int count = RowCount();
    for (int row = 1; row <= count && best != 0; ++row) {
        if (model_->RowKind(row) != jgexRowTypeRecord)
            continue;
        const QVariant cell = model_->RowValues(row).value(colIndex - 1);
        const auto it = cell.isNull() ? rank.constEnd() : rank.constFind(cell.toString());
        if (it != rank.constEnd() && (best < 0 || *it < best)) {
            best = *it;
            bestRow = row;
        }
    }
    if (bestRow == 0)
        return false;
    SetRow(bestRow);
    return row_ == bestRow;
}

void GridEX::ReBind(bool keepRow) {
    CancelEditor();
    RebuildRows(keepRow);
}

// Reads the rows again and puts the current row back on its record, or on the first row.
void GridEX::RebuildRows(bool keepRow, bool announce) {
    Current before = TakeCurrent();
    {
        GridEXApplying guard(applying_);
        model_->Rebuild();
    }
    dropDownCached_ = false;
    cards_->Reset();
    if (!keepRow)
        before = Current{1, -2, QString(), QByteArray(), 0};
    PutCurrent(before, announce || !keepRow);
}

GridEX::Current GridEX::TakeCurrent() const {
    Current current;
    current.Row = row_;
    if (row_ >= 1 && row_ <= RowCount()) {
        current.Record = model_->RecordAt(row_);
        if (model_->Map().Active() && current.Record < 0)
            current.GroupKey = model_->Map().At(row_ - 1).GroupKey;
    }
    if (GridEXRowSource* source = model_->Source(); source && dataMode_ == jgexDMBound) {
        current.Generation = source->OrderGeneration();
        if (current.Record >= 0)
            try {
                current.Bookmark = source->Bookmark(current.Record);
            } catch (...) {
            }
    }
    return current;
}

// Puts the current row back where the record (or group) it showed now is; a row of a record that
// is gone gives its place to the record after it. RowColChange only when the record changed, or
// when announce asks for it.
void GridEX::PutCurrent(const Current& given, bool announce) {
    Current before = given;
    // The source's records were put in another order: the record is found by its bookmark.
    if (GridEXRowSource* source = model_->Source();
        source && dataMode_ == jgexDMBound && before.Record >= 0 && source->OrderGeneration() != before.Generation) {
        before.Record = source->Find(before.Bookmark);
    }
    const int count = RowCount();
    int target = 0;
    if (before.Row == NewRowLine && model_->NewRowLine()) {
        target = NewRowLine;
    } else if (count > 0) {
        if (before.Record >= 0)
            target = model_->RowOfRecord(before.Record);
        else if (!before.GroupKey.isEmpty())
            target = model_->Map().IndexOfGroup(before.GroupKey) + 1;
        if (target <= 0)
            target = qBound(1, before.Row, count);
    }
    const int lastRow = row_, lastCol = col_;
    const int record = target >= 1 ? model_->RecordAt(target) : -1;
    const bool same = target == NewRowLine ? before.Row == NewRowLine
                                           : (record >= 0 ? record == before.Record && before.Row > 0
                                                          : target >= 1 && !before.GroupKey.isEmpty() &&
                                                                model_->Map().At(target - 1).GroupKey == before.GroupKey);
    if (target >= 1 && model_->Map().Active() && model_->Map().Reveal(target - 1))
        ApplyHiddenRows();
    int column = col_ >= 1 && col_ <= columns_.Count() ? col_ : 0;
    if (const int shown = ShownColumn(column); shown != 0)
        column = shown;
    column -= 1;
    {
        GridEXApplying guard(applying_);
        const int modelRow = model_->ModelRow(target);
        table_->setCurrentIndex(modelRow >= 0 && column >= 0 ? model_->index(modelRow, column) : QModelIndex());
    }
    row_ = model_->ModelRow(target) >= 0 ? target : 0;
    // With no row there is no current cell to move: the column stays as it was.
    if (row_ != 0)
        col_ = column >= 0 ? column + 1 : 0;
    else if (col_ > columns_.Count())
        col_ = 0;
    if (view_ == jgexCard)
        cards_->ShowRow(row_);
    const bool nothingBefore = lastRow == 0 && row_ == 0;
    if (announce ? !nothingBefore || col_ != lastCol : (!same && !nothingBefore) || col_ != lastCol)
        Q_EMIT RowColChange(lastRow, lastCol);
}

void GridEX::Refetch() {
    model_->Refetch();
    dropDownCached_ = false;
    cards_->Reset();
}

GridEXRowData GridEX::GetRowData(int row) const { return GridEXRowData(this, row); }

void GridEX::ReadAhead(int row, int count) const { model_->ReadAhead(row, row + count - 1); }

bool GridEX::IsGroupItem(int row) const {
    return row >= 1 && row <= RowCount() && model_->RowKind(row) != jgexRowTypeRecord;
}

int GridEX::RowFromPoint(int x, int y) const {
    const QPoint inView = table_->viewport()->mapFrom(this, QPoint(x, y));
    const int modelRow = table_->rowAt(inView.y());
    return modelRow < 0 ? 0 : model_->GridRow(modelRow);
}

void GridEX::ExpandAll() {
    model_->Map().ExpandAll();
    ApplyHiddenRows();
}

void GridEX::CollapseAll() {
    model_->Map().CollapseAll();
    ApplyHiddenRows();
}

void GridEX::ToggleGroup(int row) {
    if (model_->RowKind(row) != jgexRowTypeGroupHeader)
        return;
    model_->Map().Toggle(model_->Map().At(row - 1).GroupKey);
    ApplyHiddenRows();
}

// Hides the rows inside collapsed groups; the rows keep their positions.
void GridEX::ApplyHiddenRows() {
    const GridEXRowMap& map = model_->Map();
    const int offset = model_->NewRowLine() ? 1 : 0;
    QHeaderView* rows = table_->verticalHeader();
    if (!map.Active() || (!map.AnyHidden() && rows->hiddenSectionCount() == 0))
        return;
    {
        GridEXApplying guard(applying_);
        for (int i = 0; i < map.Count(); ++i) {
            const bool hidden = map.Hidden(i);
            if (rows->isSectionHidden(i + offset) != hidden)
                table_->setRowHidden(i + offset, hidden);
        }
    }
    if (view_ == jgexCard) {
        cards_->Reset();
        cards_->ShowRow(row_);
    }
    // The current row inside a group just collapsed moves to the group's header.
    if (!applying_ && row_ >= 1 && row_ <= map.Count() && map.Hidden(row_ - 1)) {
        int header = map.At(row_ - 1).Parent;
        while (header >= 0 && map.Hidden(header))
            header = map.At(header).Parent;
        if (header >= 0)
            MoveCurrentTo(header + 1, col_);
    }
    table_->viewport()->update();
}

} // namespace gridex
