#pragma once

#include <QList>
#include <QVariant>
#include <QVector>

namespace dao {

// Whether the stored values of an edited row are still those the edit began from, compared
// exactly: Null only equals Null, text byte for byte (no case folding), numbers by value.
bool StoredUnchanged(const QVector<QVariant>& began, const QVector<QVariant>& stored, const QList<int>& columns);

} // namespace dao
