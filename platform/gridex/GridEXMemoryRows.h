#pragma once

#include "platform/gridex/GridEXRowSource.h"

namespace gridex {

class GridEX;

// Records held by the program (data mode 99): each one is asked for and handed back through the
// grid's in-memory row notifications; the count is the grid's item count.
class GridEXMemoryRows : public GridEXRowSource {
public:
    explicit GridEXMemoryRows(GridEX& grid) : grid_(grid) {}

    int Count() override { return count_; }
    void SetCount(int count) { count_ = qMax(0, count); }
    QVector<QVariant> Read(int index) override;
    void Write(int index, const QVector<QVariant>& values, const QVector<bool>& changed,
               const QVector<QVariant>& shown) override;
    void Append(const QVector<QVariant>& values) override;
    void Remove(int index) override;
    QByteArray Bookmark(int index) override { return QByteArray::number(index + 1); }

private:
    GridEX& grid_;
    int count_ = 0;
};

} // namespace gridex
