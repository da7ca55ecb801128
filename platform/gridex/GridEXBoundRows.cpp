#include "platform/gridex/GridEXBoundRows.h"

#include "platform/gridex/GridEXColumns.h"

#include <QHash>

namespace gridex {

GridEXBoundRows::GridEXBoundRows(dao::RecordsetPtr recordset, const GridEXColumns& columns)
    : recordset_(std::move(recordset)), columns_(columns) {}

int GridEXBoundRows::Count() {
    if (count_ < 0) {
        if (recordset_->BOF() && recordset_->EOF_()) {
            count_ = 0;
        } else {
            // The count is exact only once the last record was reached.
            recordset_->MoveLast();
            count_ = recordset_->RecordCount();
        }
    }
    return count_;
}

void GridEXBoundRows::Reset() {
    count_ = -1;
    fieldOfColumn_.clear();
}

const QVector<int>& GridEXBoundRows::FieldOfColumn() {
    if (fieldOfColumn_.size() != columns_.Count()) {
        QHash<QString, int> byName;
        for (int f = 0; f < recordset_->FieldCount(); ++f)
            byName.insert(recordset_->Fields(f).Name().toLower(), f);
        fieldOfColumn_.clear();
        for (int c = 1; c <= columns_.Count(); ++c)
            fieldOfColumn_.append(byName.value(columns_.Item(c).DataField().toLower(), -1));
    }
    return fieldOfColumn_;
}

void GridEXBoundRows::MoveTo(int index) {
    const int at = recordset_->AbsolutePosition();
    if (at == index)
        return;
    if (at >= 0 && at == index - 1)
        recordset_->MoveNext();
    else
        recordset_->SetAbsolutePosition(index);
}

QVector<QVariant> GridEXBoundRows::Read(int index) {
    MoveTo(index);
    const auto& fields = FieldOfColumn();
    QVector<QVariant> values(fields.size());
    for (int c = 0; c < fields.size(); ++c)
        if (fields[c] >= 0)
            values[c] = recordset_->Fields(fields[c]).Value();
    return values;
}

void GridEXBoundRows::Write(int index, const QVector<QVariant>& values, const QVector<bool>& changed) {
    MoveTo(index);
    const auto& fields = FieldOfColumn();
    recordset_->Edit();
    try {
        for (int c = 0; c < fields.size() && c < values.size(); ++c)
            if (fields[c] >= 0 && c < changed.size() && changed[c])
                recordset_->Fields(fields[c]).SetValue(values[c]);
        recordset_->Update();
    } catch (...) {
        try { recordset_->CancelUpdate(); } catch (...) {}
        throw;
    }
}

void GridEXBoundRows::Append(const QVector<QVariant>& values) {
    const auto& fields = FieldOfColumn();
    recordset_->AddNew();
    try {
        for (int c = 0; c < fields.size() && c < values.size(); ++c)
            if (fields[c] >= 0 && !values[c].isNull())
                recordset_->Fields(fields[c]).SetValue(values[c]);
        recordset_->Update();
    } catch (...) {
        try { recordset_->CancelUpdate(); } catch (...) {}
        throw;
    }
    if (count_ >= 0)
        ++count_;
}

void GridEXBoundRows::Remove(int index) {
    MoveTo(index);
    recordset_->Delete();
    if (count_ > 0)
        --count_;
    // The current record is gone: the next read positions afresh.
    try { recordset_->SetAbsolutePosition(qMax(0, qMin(index, count_ - 1))); } catch (...) {}
}

QByteArray GridEXBoundRows::Bookmark(int index) {
    MoveTo(index);
    return recordset_->Bookmark();
}

} // namespace gridex
