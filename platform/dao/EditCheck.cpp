/*
 * Compares the values an edit began from with the values now stored, column by column. Integers
 * and doubles compare with each other by value. Any other pair must have the same type to be
 * equal.
 */
#include "platform/dao/EditCheck.h"

namespace dao {

namespace {

bool Number(const QVariant& v) { return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double; }

bool Same(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    // Two 64-bit integers compare exactly, because a round trip through double could merge values
    // beyond 2^53.
    if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong)
        return a.toLongLong() == b.toLongLong();
    if (Number(a) && Number(b))
        return a.toDouble() == b.toDouble();
    // A number never equals text, and non-numeric values of differing types are unequal.
    if (a.typeId() != b.typeId())
        return false;
    if (a.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    if (a.typeId() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    return a == b;
}

} // namespace

// Every index in columns must be valid in both vectors; an empty list of columns yields true.
bool StoredUnchanged(const QVector<QVariant>& began, const QVector<QVariant>& stored, const QList<int>& columns) {
    for (int i : columns)
        if (!Same(began[i], stored[i]))
            return false;
    return true;
}

} // namespace dao
