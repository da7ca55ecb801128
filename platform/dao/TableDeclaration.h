#pragma once

#include <QString>

namespace dao {

// The CREATE TABLE text SQLite keeps for a table, read only as far as its columns' declared types.
class TableDeclaration {
public:
    // `sql` with the declared type of `column` (compared without regard to case) replaced by `type`,
    // the column's collation and constraints and every other column left as written; empty when
    // the text declares no such column.
    static QString WithColumnType(const QString& sql, const QString& column, const QString& type);
};

} // namespace dao
