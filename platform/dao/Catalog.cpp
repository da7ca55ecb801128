#include "platform/dao/Catalog.h"

#include "platform/dao/DaoTypes.h"
#include "platform/dao/SqliteStatement.h"

namespace dao {

namespace {
const QString Source = QStringLiteral("DAO.Database");
}

QString Catalog::Quote(const QString& name) {
    // Embedded quotes are doubled on a copy, since replace changes the string in place: a"b
    // becomes "a""b".
    QString copy = name;
    return QLatin1Char('"') + copy.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

void Catalog::Ensure(sqlite3* db) {
    // IF NOT EXISTS makes repeated calls harmless; existing tables and their rows stay as they
    // are.
    ExecSql(db,
            QStringLiteral("CREATE TABLE IF NOT EXISTS __dao_columns ("
                           "table_name TEXT NOT NULL COLLATE NOCASE, column_name TEXT NOT NULL COLLATE NOCASE, "
                           "dao_type INTEGER NOT NULL, size INTEGER NOT NULL DEFAULT 0, "
                           "attributes INTEGER NOT NULL DEFAULT 0, required INTEGER NOT NULL DEFAULT 0, "
                           "allow_zero_length INTEGER NOT NULL DEFAULT -1, default_value TEXT, "
                           "PRIMARY KEY (table_name, column_name)) WITHOUT ROWID;"
                           "CREATE TABLE IF NOT EXISTS __dao_queries ("
                           "name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, sql TEXT NOT NULL) WITHOUT ROWID;"
                           "CREATE TABLE IF NOT EXISTS __dao_indexes ("
                           "table_name TEXT NOT NULL COLLATE NOCASE, name TEXT NOT NULL COLLATE NOCASE, "
                           "sqlite_name TEXT, fields TEXT NOT NULL, is_primary INTEGER NOT NULL DEFAULT 0, "
                           "is_unique INTEGER NOT NULL DEFAULT 0, ignore_nulls INTEGER NOT NULL DEFAULT 0, "
                           "required INTEGER NOT NULL DEFAULT 0, clustered INTEGER NOT NULL DEFAULT 0, "
                           "is_foreign INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (table_name, name));"
                           "CREATE TABLE IF NOT EXISTS __dao_relations ("
                           "name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, table_name TEXT NOT NULL, "
                           "foreign_table TEXT NOT NULL, attributes INTEGER NOT NULL, fields TEXT NOT NULL, "
                           "foreign_fields TEXT NOT NULL);"
                           "CREATE TABLE IF NOT EXISTS __dao_properties ("
                           "table_name TEXT NOT NULL COLLATE NOCASE, column_name TEXT NOT NULL COLLATE NOCASE, "
                           "name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL, value, "
                           "PRIMARY KEY (table_name, column_name, name));"),
            Source);
}

bool Catalog::Has(sqlite3* db, const QString& catalogTable) {
    SqliteStatement st(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1"), Source);
    st.Bind(1, catalogTable);
    return st.Step();
}

Catalog::TableShape Catalog::Shape(sqlite3* db, const QString& table) {
    TableShape shape;
    QStringList keys;
    {
        SqliteStatement st(db, QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)"), Source);
        st.Bind(1, table);
        while (st.Step()) {
            shape.Exists = true;
            const QString name = st.Column(0).toString();
            ColumnInfo info = ColumnType::FromDeclared(st.Column(1).toString());
            info.Required = st.Column(2).toInt() != 0;
            // A pk above zero marks a primary-key column; only one declared exactly as INTEGER is
            // taken as an AutoNumber Long of 4 bytes.
            if (st.Column(3).toInt() > 0) {
                keys << name;
                if (st.Column(1).toString().compare(QStringLiteral("INTEGER"), Qt::CaseInsensitive) == 0) {
                    info.AutoNumber = true;
                    info.Type = dbLong;
                    info.Size = 4;
                }
            }
            shape.Columns.insert(name.toLower(), info);
        }
    }
    // With one key column it is the key; with none or several, e.g. keys a and b, the key becomes
    // "_rowid_" and the AutoNumber set above is taken back from every key column.
    if (keys.size() == 1) {
        shape.Key = keys.first();
    } else {
        shape.Key = QStringLiteral("_rowid_");
        for (const QString& k : keys)
            shape.Columns[k.toLower()].AutoNumber = false;
    }
    // Catalog rows count only for a table that exists, and only for columns it still has.
    if (shape.Exists && Has(db, QStringLiteral("__dao_columns"))) {
        SqliteStatement st(db,
                           QStringLiteral("SELECT column_name, dao_type, size, attributes, required, allow_zero_length "
                                          "FROM __dao_columns WHERE table_name = ?1"),
                           Source);
        st.Bind(1, table);
        while (st.Step()) {
            const QString key = st.Column(0).toString().toLower();
            if (!shape.Columns.contains(key))
                continue;
            ColumnInfo& info = shape.Columns[key];
            // Type, Size and AllowZeroLength are replaced by the catalog's values, while
            // AutoNumber and Required can only be added, never cleared.
            info.Type = st.Column(1).toInt();
            info.Size = st.Column(2).toInt();
            info.AutoNumber = info.AutoNumber || (st.Column(3).toInt() & dbAutoIncrField);
            info.Required = info.Required || st.Column(4).toInt() != 0;
            info.AllowZeroLength = st.Column(5).toInt() != 0;
        }
    }
    return shape;
}

QVariant Catalog::DefaultValue(sqlite3* db, const QString& table, const QString& column) {
    if (!Has(db, QStringLiteral("__dao_columns")))
        return QVariant();
    SqliteStatement st(db, QStringLiteral("SELECT default_value FROM __dao_columns WHERE table_name = ?1 AND column_name = ?2"),
                       Source);
    st.Bind(1, table);
    st.Bind(2, column);
    // No row and a row whose default_value is NULL both give a null QVariant.
    return st.Step() ? st.Column(0) : QVariant();
}

void Catalog::SetColumn(sqlite3* db, const QString& table, const QString& column, const ColumnInfo& info,
                        const QString& defaultValue) {
    // The catalog tables are created on the first write, so this write ensures them first.
    Ensure(db);
    // INSERT OR REPLACE on the key (table_name, column_name), compared without case, replaces a
    // column's earlier row whole, its default included.
    SqliteStatement st(db,
                       QStringLiteral("INSERT OR REPLACE INTO __dao_columns (table_name, column_name, dao_type, size, "
                                      "attributes, required, allow_zero_length, default_value) "
                                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"),
                       Source);
    st.Bind(1, table);
    st.Bind(2, column);
    st.Bind(3, info.Type);
    st.Bind(4, info.Size);
    // Only the AutoNumber bit of the attributes is stored; the flags are written as -1 or 0, and
    // Shape reads any nonzero value as set.
    st.Bind(5, info.AutoNumber ? int(dbAutoIncrField) : 0);
    st.Bind(6, info.Required ? -1 : 0);
    st.Bind(7, info.AllowZeroLength ? -1 : 0);
    // A null text stores SQL NULL, so DefaultValue later gives a null QVariant.
    st.Bind(8, defaultValue.isNull() ? QVariant() : QVariant(defaultValue));
    st.Step();
}

} // namespace dao
