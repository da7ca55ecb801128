#pragma once

#include <QString>
#include <QVariant>

// The text an in-memory field holds in place of a database Null (a Boolean field holds false instead).
inline const QString NullMarker = QStringLiteral("QZVNull");

// A text value that reads exactly "QZVNull" counts as a missing value.
inline bool IsNullMarker(const QVariant& value) {
    return value.typeId() == QMetaType::QString && *static_cast<const QString*>(value.constData()) == NullMarker;
}
