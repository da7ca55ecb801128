#pragma once

#include "platform/dao/ColumnType.h"

#include <QString>
#include <QVector>

struct sqlite3;
struct sqlite3_stmt;

namespace dao {

// One column of a recordset: its name, DAO properties and the base-table column it came from.
struct RecordsetColumn {
    QString Name;
    ColumnInfo Info;
    QString SourceTable;       // empty for an expression
    QString SourceField;
    bool Typed = false;        // false: the type is guessed from the first row
    int KeyColumn = -1;        // the result column that keys SourceTable's row, -1 when none
    bool Updatable() const { return KeyColumn >= 0 && !SourceTable.isEmpty() && !Info.AutoNumber; }

    // The columns of a prepared statement, with origins, catalog properties and row keys.
    // A table's row is keyed by its primary key (or rowid) when that column is among the results.
    static QVector<RecordsetColumn> Resolve(sqlite3* db, sqlite3_stmt* stmt);
};

} // namespace dao
