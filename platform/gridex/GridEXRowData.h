#pragma once

#include "platform/gridex/GridEXConstants.h"

#include <QString>
#include <QVariant>
#include <QVector>

namespace gridex {

class GridEX;

// One shown row as the row walk sees it: kind, values, texts, group caption and height.
class GridEXRowData {
public:
    GridEXRowData(const GridEX* grid, int row);

    int Position() const { return row_; }
    int RowType() const { return kind_; }          // gridex::RowType
    int ValueCount() const { return values_.size(); }
    QVariant Value(int colIndex) const;            // Null outside the record's columns; a footer's totals
    QString Text(int colIndex) const;              // the cell as shown
    // The group of a header or footer row ("Column: value").
    QString GroupCaption() const { return caption_; }
    int RowHeight() const;
    void SetRowHeight(int height) const;           // this row only

private:
    const GridEX* grid_;
    int row_;
    int kind_ = jgexRowTypeRecord;
    QVector<QVariant> values_;
    QString caption_;
};

} // namespace gridex
