#pragma once

#include "platform/dao/ColumnType.h"

#include <QString>
#include <QVariant>

struct sqlite3_value;

namespace dao {

// Values between the program (QVariant by DAO type) and the file. Dates are text
// "YYYY-MM-DD HH:MM:SS" (a time alone on 1899-12-30), Yes/No is -1/0, Currency and Double are numbers.
class ValueCodec {
public:
    // A stored value (null, qint64, double, QString, QByteArray) as the program sees a field of that type.
    static QVariant FromStored(const QVariant& stored, int daoType);
    // The same read straight from a statement's cell.
    static QVariant FromStored(sqlite3_value* stored, int daoType);
    // A value assigned to a field, checked (6 overflow, 3163 text too long, 13 type mismatch) and made storable.
    static QVariant ToStored(const QVariant& value, const ColumnInfo& column, const QString& source);
    static QString DateText(const QDateTime& value);
    // A value bound to a "?" of a statement, stored as a field of its own type would store it.
    static QVariant ParameterToStored(const QVariant& value);
};

} // namespace dao
