#pragma once

#include "platform/dao/jet/JetSql.h"

#include <QHash>
#include <QString>

namespace dao {

class Database;

// The kinds of value (jet::ValueKind) of a SELECT's computed columns, by lower-case column name:
// those its own expressions tell, and those of the stored queries it takes columns from, so that a
// Sum(...) column of a stored query is a number also when the result is empty.
class ExpressionKinds {
public:
    static QHash<QString, int> Of(Database& db, const jet::Translation& translation);
};

} // namespace dao
