#pragma once

#include <QVariant>
#include <QVector>

namespace gridex {

// The cells of one row by column index (from 1), as the in-memory row notifications hand them over.
// A cell never set is Null.
class GridEXRowValues {
public:
    explicit GridEXRowValues(int count = 0) : values_(count) {}
    explicit GridEXRowValues(QVector<QVariant> values) : values_(std::move(values)) {}

    int Count() const { return values_.size(); }
    QVariant Value(int colIndex) const {
        return colIndex >= 1 && colIndex <= values_.size() ? values_[colIndex - 1] : QVariant();
    }
    void SetValue(int colIndex, const QVariant& value) {
        if (colIndex < 1)
            return;
        if (colIndex > values_.size())
            values_.resize(colIndex);
        values_[colIndex - 1] = value;
    }
    const QVector<QVariant>& All() const { return values_; }

private:
    QVector<QVariant> values_;
};

} // namespace gridex
