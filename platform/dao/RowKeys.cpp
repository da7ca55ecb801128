/*
 * Holds each row's key in one of two forms. A one-column key whose every value so far is an
 * integer is a packed list of 64-bit numbers; any other key is a flat list of variants, width_ per
 * row. The first non-integer value converts the stored numbers to variants for good, and Append,
 * Set, At, Serialized and Find each branch on that mode. Keys are matched by the bytes
 * SerializeKey streams with QDataStream.
 */
#include "platform/dao/RowKeys.h"

#include "platform/dao/SqliteStatement.h"

#include <QDataStream>
#include <QIODevice>
#include <QSet>
#include <algorithm>
#include <functional>
#include <sqlite3.h>

namespace dao {

QByteArray SerializeKey(const QVariant* values, int count) {
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    for (int i = 0; i < count; ++i)
        stream << values[i];
    return out;
}

void RowKeys::Reset(int width) {
    width_ = width;
    // Only a one-column key starts numeric; a wider key is kept as values from the start.
    numeric_ = width == 1;
    numbers_.clear();
    values_.clear();
}

void RowKeys::Widen() {
    if (!numeric_)
        return;
    numeric_ = false;
    // Each number becomes a LongLong variant, so At and Serialized give the same results after
    // widening as before.
    values_.reserve(numbers_.size());
    for (qint64 n : numbers_)
        values_.emplace_back(n);
    numbers_.clear();
    numbers_.shrink_to_fit();
}

void RowKeys::Append(const SqliteStatement& statement, const QVector<int>& columns) {
    if (numeric_) {
        sqlite3_value* value = sqlite3_column_value(statement.Handle(), columns[0]);
        // Only SQLite integer storage stays numeric. A float, text, blob or Null value widens
        // first and is then stored as a value.
        if (sqlite3_value_type(value) == SQLITE_INTEGER) {
            numbers_.push_back(sqlite3_value_int64(value));
            return;
        }
        Widen();
    }
    for (int k : columns)
        values_.push_back(statement.Column(k));
}

void RowKeys::Append(const QVector<QVariant>& row, const QVector<int>& columns) {
    if (numeric_) {
        const QVariant& v = row[columns[0]];
        if (v.typeId() == QMetaType::LongLong) {
            numbers_.push_back(v.toLongLong());
            return;
        }
        Widen();
    }
    for (int k : columns)
        values_.push_back(row[k]);
}

void RowKeys::Set(int index, const QVector<QVariant>& row, const QVector<int>& columns) {
    if (numeric_) {
        const QVariant& v = row[columns[0]];
        if (v.typeId() == QMetaType::LongLong) {
            numbers_[size_t(index)] = v.toLongLong();
            return;
        }
        Widen();
    }
    // Values sit row after row: column k of key index is at index*width_ + k. With width 2, index
    // 3 fills slots 6 and 7.
    for (int k = 0; k < width_; ++k)
        values_[size_t(index) * size_t(width_) + size_t(k)] = row[columns[k]];
}

QVariant RowKeys::At(int index, int k) const {
    return numeric_ ? QVariant(numbers_[size_t(index)]) : values_[size_t(index) * size_t(width_) + size_t(k)];
}

QByteArray RowKeys::Serialized(int index) const {
    if (numeric_) {
        const QVariant v(numbers_[size_t(index)]);
        return SerializeKey(&v, 1);
    }
    return SerializeKey(&values_[size_t(index) * size_t(width_)], width_);
}

int RowKeys::Find(const QByteArray& serialized) const {
    if (numeric_) {
        QDataStream stream(serialized);
        QVariant key;
        stream >> key;
        // A serialized key that is not exactly one LongLong can never equal a stored number, so it
        // gives -1 without scanning.
        if (stream.status() != QDataStream::Ok || !stream.atEnd() || key.typeId() != QMetaType::LongLong)
            return -1;
        const auto it = std::find(numbers_.begin(), numbers_.end(), key.toLongLong());
        return it == numbers_.end() ? -1 : int(it - numbers_.begin());
    }
    // In value mode each key is serialized again and its bytes compared, so a lookup is linear in
    // Count().
    for (int i = 0; i < Count(); ++i)
        if (Serialized(i) == serialized)
            return i;
    return -1;
}

bool RowKeys::Unique() const {
    if (numeric_) {
        // A list in the order of its key comes in rising: told in one pass.
        if (std::adjacent_find(numbers_.begin(), numbers_.end(), std::greater_equal<qint64>()) == numbers_.end())
            return true;
        // When some neighbour pair is not rising, a sorted copy is checked for equal neighbours.
        // Numeric mode never holds Null, because a Null value widens.
        std::vector<qint64> sorted(numbers_);
        std::sort(sorted.begin(), sorted.end());
        return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
    }
    const int count = Count();
    QSet<QByteArray> seen;
    seen.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QVariant* key = &values_[size_t(i) * size_t(width_)];
        // A key whose every column is Null tells no row apart, so even one such key makes the set
        // not unique.
        if (std::all_of(key, key + width_, [](const QVariant& v) { return v.isNull(); }))
            return false;
        const QByteArray bytes = SerializeKey(key, width_);
        if (seen.contains(bytes))
            return false;
        seen.insert(bytes);
    }
    return true;
}

} // namespace dao
