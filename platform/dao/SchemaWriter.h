#pragma once

#include "platform/dao/ColumnSpec.h"
#include "platform/dao/IndexInfo.h"
#include "platform/dao/RelationInfo.h"

#include <QList>

struct sqlite3;

namespace dao {

// Schema changes as Jet makes them, carried out on SQLite without ever rebuilding a table: what
// SQLite cannot declare after the fact lives in the catalog and its triggers. Callers hold a write
// scope; failures throw DaoError with Jet's numbers.
class SchemaWriter {
public:
    static bool TableExists(sqlite3* db, const QString& table);
    // The table's name as stored, empty when there is none.
    static QString StoredTableName(sqlite3* db, const QString& table);
    static void CreateTable(sqlite3* db, const QString& table, const QList<ColumnSpec>& columns);
    static void AddColumn(sqlite3* db, const QString& table, const ColumnSpec& column);
    static void DropColumn(sqlite3* db, const QString& table, const QString& column);
    static void DropTable(sqlite3* db, const QString& table);
    static void CreateIndex(sqlite3* db, IndexInfo index);
    static void DropIndex(sqlite3* db, const QString& table, const QString& name);
    static void CreateRelation(sqlite3* db, RelationInfo relation);
    static void DropRelation(sqlite3* db, const QString& name);
    // Rewrites a column's DAO properties and DefaultValue in the catalog and its triggers.
    static void UpdateColumn(sqlite3* db, const QString& table, const QString& column, const ColumnInfo& info,
                             const QVariant& defaultValue);
};

} // namespace dao
