#pragma once

#include "platform/dao/SqliteStatement.h"

#include <QVariant>
#include <QVector>
#include <vector>

namespace dao {

// The rows of an open query, read from SQLite only as far as they are asked for and kept once read.
// Drain() reads the rest and lets go of the statement, so the connection holds no read snapshot.
class RowCache {
public:
    using Row = QVector<QVariant>;

    RowCache() = default;
    explicit RowCache(SqliteStatement statement);

    // True when row index exists (reading up to it if needed).
    bool Has(int index);
    void Drain();
    bool Done() const { return !statement_; }
    int Fetched() const { return int(rows_.size()); }
    int Live() const { return int(rows_.size()) - deletedCount_; }

    Row& At(int index) { return rows_[size_t(index)]; }
    bool Deleted(int index) const { return deleted_[size_t(index)]; }
    void MarkDeleted(int index);
    // Appends a row added through the recordset (the statement has been drained before).
    int Append(Row row);
    int ColumnCount() const { return columns_; }

private:
    bool FetchOne();
    SqliteStatement statement_;
    std::vector<Row> rows_;
    std::vector<bool> deleted_;
    int deletedCount_ = 0;
    int columns_ = 0;
};

} // namespace dao
