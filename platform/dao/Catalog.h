#pragma once

#include "platform/dao/ColumnType.h"

#include <QHash>
#include <QString>
#include <QVariant>

struct sqlite3;

namespace dao {

// The layer's catalog: what Jet keeps and SQLite does not, in two tables of the database itself.
//
//   __dao_columns(table_name, column_name, dao_type, size, attributes, required, allow_zero_length,
//                 default_value)   one row per column whose DAO properties differ from what its declared
//                                  type says (ColumnType), or that is Required / refuses zero-length text.
//   __dao_queries(name, sql)       one row per stored query: its Jet text verbatim. A SELECT query is
//                                  also a VIEW of that name over the translated text (StoredQueries).
//   __dao_indexes                  one row per index under its Jet name (per table), with the SQLite index
//                                  that carries it (a global name) and its Jet properties (IndexCatalog).
//   __dao_relations                one row per relation; its rules are triggers (RelationRules).
//   __dao_properties               properties created by name, of the database ("", ""), a table (t, "")
//                                  or a column (t, c) (PropertyCatalog).
//
// Names compare without regard to case, as SQLite's own names do. The tables are created on the
// first write to them; a database without them simply has no entries.
class Catalog {
public:
    struct TableShape {
        QString Key;                          // the single primary-key column, else "_rowid_"
        QHash<QString, ColumnInfo> Columns;   // by column name in lower case
        bool Exists = false;
    };

    static void Ensure(sqlite3* db);
    static bool Has(sqlite3* db, const QString& catalogTable);
    static TableShape Shape(sqlite3* db, const QString& table);
    static void SetColumn(sqlite3* db, const QString& table, const QString& column, const ColumnInfo& info,
                          const QString& defaultValue = QString());
    // The stored DefaultValue text of a column, null when none is stored.
    static QVariant DefaultValue(sqlite3* db, const QString& table, const QString& column);
    // Double-quotes an SQLite identifier.
    static QString Quote(const QString& name);
};

} // namespace dao
