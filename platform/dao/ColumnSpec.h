#pragma once

#include "platform/dao/ColumnType.h"

#include <QString>
#include <QVariant>

namespace dao {

// A column to create: its name, DAO properties and stored DefaultValue text (null for none).
struct ColumnSpec {
    QString Name;
    ColumnInfo Info;
    QVariant DefaultValue;
};

} // namespace dao
