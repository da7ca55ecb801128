#pragma once

#include <QByteArray>
#include <QVariant>
#include <QVector>
#include <vector>

namespace dao {

class SqliteStatement;

// The keys of a keyset's rows in the rows' order. A key of one whole-number column, the common
// case, is kept as a number: a quarter of a variant's room, and checked and sorted as numbers.
class RowKeys {
public:
    void Reset(int width);   // no keys, each of `width` columns
    int Count() const { return width_ > 0 ? int((numeric_ ? numbers_.size() : values_.size()) / size_t(width_)) : 0; }

    // The key of the statement's current row, from its key columns.
    void Append(const SqliteStatement& statement, const QVector<int>& columns);
    // The key of a row of values, from its key columns.
    void Append(const QVector<QVariant>& row, const QVector<int>& columns);
    void Set(int index, const QVector<QVariant>& row, const QVector<int>& columns);

    QVariant At(int index, int k) const;
    QByteArray Serialized(int index) const;
    int Find(const QByteArray& serialized) const;   // the index of the key, -1 when none
    // No key twice and none all Null: the keys tell the rows apart.
    bool Unique() const;

private:
    void Widen();   // keeps every key as values from now on

    int width_ = 0;
    bool numeric_ = false;
    std::vector<qint64> numbers_;
    std::vector<QVariant> values_;
};

// The bytes a key is known by (bookmarks, lookups): its values streamed in order.
QByteArray SerializeKey(const QVariant* values, int count);

} // namespace dao
