/*
 * Reads a statement's rows into memory one at a time, only when asked, and keeps a deleted flag
 * beside each row. The statement is finalized as soon as it runs out of rows or a step throws, and
 * that is what Done() reports.
 */
#include "platform/dao/RowCache.h"

namespace dao {

RowCache::RowCache(SqliteStatement statement) : statement_(std::move(statement)) {
    columns_ = statement_ ? statement_.ColumnCount() : 0;
}

bool RowCache::FetchOne() {
    if (!statement_)
        return false;
    bool row = false;
    try {
        row = statement_.Step();
    } catch (...) {
        // Finalizing before rethrowing leaves Done() true, so later calls read nothing more from a
        // failed statement.
        statement_.Finalize();
        throw;
    }
    if (!row) {
        statement_.Finalize();
        return false;
    }
    Row values(columns_);
    for (int i = 0; i < columns_; ++i)
        values[i] = statement_.Column(i);
    rows_.push_back(std::move(values));
    deleted_.push_back(false);
    return true;
}

bool RowCache::Has(int index) {
    if (index < 0)
        return false;
    while (int(rows_.size()) <= index)
        if (!FetchOne())
            return false;
    return true;
}

void RowCache::Drain() {
    while (FetchOne()) {
    }
}

void RowCache::MarkDeleted(int index) {
    // Marking the same row twice counts it once, so Live() stays the fetched count minus distinct
    // deletions.
    if (!deleted_[size_t(index)]) {
        deleted_[size_t(index)] = true;
        ++deletedCount_;
    }
}

int RowCache::Append(Row row) {
    rows_.push_back(std::move(row));
    deleted_.push_back(false);
    return int(rows_.size()) - 1;
}

} // namespace dao
