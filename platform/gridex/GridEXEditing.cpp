/*
 * Reads and writes the current row's cell values, decides which cells take input, and carries an
 * edit from the cell editor to the model's pending row and then to the row source. Edits collect
 * in the model as one pending row. CellEdited adds a value under BeforeColUpdate, Update writes
 * the pending row through the source under BeforeUpdate, and Delete removes the records behind the
 * current row. Data failures go through ReportDataError, which fills the error object and raises
 * Error before any message box.
 */
#include "platform/gridex/GridEX.h"

#include "platform/dao/SqliteFailure.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEXApplying.h"
#include "platform/gridex/GridEXCardView.h"
#include "platform/gridex/GridEXDelegate.h"
#include "platform/gridex/GridEXModel.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/vb/ErrObject.h"
#include "platform/vb/VbError.h"

#include <algorithm>

namespace gridex {

// ---- values and editing ---------------------------------------------------------------------

QVariant GridEX::Value(int colIndex) const {
    if (colIndex < 1 || colIndex > columns_.Count())
        throw vb::VbError(9, QStringLiteral("GridEX"));
    // Row 0 means there is no current row, so each of its cells reads as an empty QVariant.
    if (row_ == 0)
        return QVariant();
    return model_->RowValues(row_).value(colIndex - 1);
}

void GridEX::SetValue(int colIndex, const QVariant& value) {
    if (colIndex < 1 || colIndex > columns_.Count())
        throw vb::VbError(9, QStringLiteral("GridEX"));
    // Only a record row can take a value; row 0 or a group row raises error 3021 with the Jet
    // description.
    if (row_ == 0 || model_->RowKind(row_) != jgexRowTypeRecord)
        throw vb::VbError(3021, QStringLiteral("GridEX"), dao::JetDescription(3021));
    model_->SetPendingValue(row_, colIndex, value);
}

QVariant GridEX::Value(const QString& key) const { return Value(columns_.Item(key).Index()); }
void GridEX::SetValue(const QString& key, const QVariant& value) { SetValue(columns_.Item(key).Index(), value); }

// An open cell editor counts as a change even before its text reaches the model.
bool GridEX::DataChanged() const { return model_->DataChanged() || (editing_ && delegate_->Editor()); }

void GridEX::SetDataChanged(bool changed) {
    // Setting the flag only marks the current row and does nothing when there is none; clearing it
    // closes the editor without committing and drops the pending row.
    if (changed) {
        if (row_ != 0)
            model_->MarkChanged(row_);
        return;
    }
    CancelEditor();
    model_->DropPending();
}

int GridEX::EditMode() const { return editing_ ? 1 : 0; }

void GridEX::EditorOpened(bool open) { editing_ = open; }

bool GridEX::CommitEditor() {
    if (QWidget* editor = delegate_->Editor())
        table_->CommitAndClose(editor);
    return true;
}

void GridEX::CancelEditor() {
    if (QWidget* editor = delegate_->Editor())
        table_->CloseWithoutCommit(editor);
}

void GridEX::SetAllowEdit(bool on) { allowEdit_ = on; }

void GridEX::SetAllowAddNew(bool on) {
    if (allowAddNew_ == on)
        return;
    allowAddNew_ = on;
    // The current row is saved before the new-row line is added or removed, since that shifts the
    // row numbers. row_ is cleared so the move back starts from no current row.
    const int row = row_;
    {
        GridEXApplying guard(applying_);
        model_->SetNewRowLine(on);
    }
    row_ = 0;
    // When the new-row line was current and goes away, the first row becomes current, or no row
    // when the grid is empty.
    if (row == NewRowLine && !on)
        MoveCurrentTo(RowCount() > 0 ? 1 : 0, col_);
    else if (row != 0)
        MoveCurrentTo(row, col_);
}

// A new-row line cell follows AllowAddNew. Any other row needs AllowEdit and a record row, so
// group rows never take input.
bool GridEX::CellEditable(int row, int colIndex) const {
    if (colIndex < 1 || colIndex > columns_.Count())
        return false;
    if (columns_.Item(colIndex).EditType() == jgexEditNone)
        return false;
    if (row == NewRowLine)
        return allowAddNew_;
    return allowEdit_ && row >= 1 && model_->RowKind(row) == jgexRowTypeRecord;
}

bool GridEX::RowsTakeInput() const {
    if (editing_)
        return true;
    for (const auto* c : columns_.InPositionOrder())
        if (c->Visible() && CellEditable(row_, c->Index()))
            return true;
    return false;
}

// Returns the given column when it takes input in the current row. Otherwise it returns the first
// visible editable column in position order, or the given column unchanged when there is none.
int GridEX::EditColumn(int colIndex) const {
    const auto takesInput = [this](const GridEXColumn& c) { return c.Visible() && CellEditable(row_, c.Index()); };
    if (colIndex >= 1 && colIndex <= columns_.Count() && takesInput(columns_.Item(colIndex)))
        return colIndex;
    for (auto* c : columns_.InPositionOrder())
        if (takesInput(*c))
            return c->Index();
    return colIndex;
}

bool GridEX::CellEdited(int row, int colIndex, const QVariant& value) {
    if (!CellEditable(row, colIndex))
        return false;
    // Only one row can be pending, so an edit to another row while one is changed is refused.
    if (model_->DataChanged() && model_->PendingRow() != row)
        return false;
    // The pending state is saved so a cancelled BeforeColUpdate can put it back. The event gets
    // the record position from 1 (RecordAt + 1), or NewRowLine.
    const auto before = model_->SavePending();
    const QVariant old = model_->RowValues(row).value(colIndex - 1);
    model_->SetPendingValue(row, colIndex, value);
    bool cancel = false;
    Q_EMIT BeforeColUpdate(row == NewRowLine ? NewRowLine : model_->RecordAt(row) + 1, colIndex, old, cancel);
    if (cancel) {
        model_->RestorePending(before);
        return false;
    }
    return true;
}

bool GridEX::Update() {
    // Committing first turns the text in an open editor into a pending value before the check.
    CommitEditor();
    if (!model_->DataChanged())
        return true;
    bool cancel = false;
    Q_EMIT BeforeUpdate(cancel);
    if (cancel)
        return false;
    // The handler may have stored the row itself and cleared the flag.
    if (!model_->DataChanged())
        return true;
    GridEXRowSource* source = model_->Source();
    if (!source)
        return false;
    const int row = model_->PendingRow();
    const QVector<QVariant> values = model_->PendingValues();
    try {
        if (row == NewRowLine) {
            // The record count is taken before Append and passed to RecordsAppended.
            const int records = model_->RecordCount();
            source->Append(values);
            model_->DropPending();
            model_->RecordsAppended(records);
        } else {
            // Besides the values, the source gets which columns changed and the values as shown.
            source->Write(model_->RecordAt(row), values, model_->PendingChangedColumns(), model_->PendingShownValues());
            model_->DropPending();
            model_->Refetch();
        }
    } catch (...) {
        // The edit stays pending; the other rows show what is stored now, as the row does once cancelled.
        model_->Refetch();
        ReportDataError(std::current_exception());
        return false;
    }
    // Once the row is stored, the drop-down list is rebuilt on its next use and the card view is
    // reset.
    dropDownCached_ = false;
    cards_->Reset();
    Q_EMIT AfterUpdate();
    return true;
}

void GridEX::ReportDataError(const std::exception_ptr& failure) {
    vb::Err().SetFrom(failure);
    // Starts at 1; a handler that sets it to 0 stops the message box.
    int response = 1;
    Q_EMIT Error(vb::Err().Number, response);
    if (response != 0)
        forms::MsgBox(vb::Err().Description, forms::vbExclamation);
}

void GridEX::Delete() {
    // There is nothing to delete with no current row, on the new-row line, when deletion is off,
    // or with no source.
    if (row_ == 0 || row_ == NewRowLine || !allowDelete_ || !model_->Source())
        return;
    bool cancel = false;
    Q_EMIT BeforeDelete(cancel);
    if (cancel)
        return;
    CancelEditor();
    model_->DropPending();
    QVector<int> records = model_->RecordsOfRow(row_);
    // A row can stand for several records. They are removed from the highest position down, so
    // each removal leaves the lower positions still to be removed where they were.
    std::sort(records.begin(), records.end(), std::greater<int>());
    bool failed = false;
    try {
        for (int record : records)
            model_->Source()->Remove(record);
    } catch (...) {
        failed = true;
        ReportDataError(std::current_exception());
    }
    // The deleted row's place: the row after it, or the last when it was the last.
    RebuildRows(true, true);
    // Rows are rebuilt even after a failure, but AfterDelete is raised only when every removal
    // succeeded.
    if (!failed)
        Q_EMIT AfterDelete();
}

} // namespace gridex
