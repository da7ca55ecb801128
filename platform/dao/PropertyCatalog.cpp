/*
 * Reads and writes the properties kept by name in __dao_properties, keyed by table, column and
 * property name. A null table or column is stored and looked up as an empty string, so
 * database-level, table-level and column-level entries share one key form. Read, Remove and
 * RemoveAll treat a missing catalog table as holding nothing and touch nothing; only Write calls
 * Catalog::Ensure before it runs.
 */
#include "platform/dao/PropertyCatalog.h"

#include "platform/dao/Catalog.h"
#include "platform/dao/SqliteStatement.h"

namespace dao {

namespace {
const QString Source = QStringLiteral("DAO.Property");
const QString Table = QStringLiteral("__dao_properties");
} // namespace

QList<PropertyCatalog::Entry> PropertyCatalog::Read(sqlite3* db, const QString& table, const QString& column) {
    QList<Entry> out;
    if (!Catalog::Has(db, Table))
        return out;
    SqliteStatement st(db,
                       QStringLiteral("SELECT name, type, value FROM __dao_properties WHERE table_name = ?1 AND "
                                      "column_name = ?2 ORDER BY rowid"),
                       Source);
    // Binding the empty string rather than Null matters: "column_name = ?2" never holds for a Null
    // parameter, so a null column would find nothing.
    st.Bind(1, QVariant(table.isNull() ? QStringLiteral("") : table));
    st.Bind(2, QVariant(column.isNull() ? QStringLiteral("") : column));
    // Rows come in rowid order, the order entries were first written; an update through Write
    // keeps the row and so its place.
    while (st.Step())
        out << Entry{st.Column(0).toString(), st.Column(1).toInt(), st.Column(2)};
    return out;
}

void PropertyCatalog::Write(sqlite3* db, const QString& table, const QString& column, const Entry& entry) {
    Catalog::Ensure(db);
    // An entry that already has this table, column and name gets its type and value replaced, so
    // writing the same name twice leaves one row.
    SqliteStatement st(db,
                       QStringLiteral("INSERT INTO __dao_properties (table_name, column_name, name, type, value) "
                                      "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (table_name, column_name, name) "
                                      "DO UPDATE SET type = excluded.type, value = excluded.value"),
                       Source);
    st.Bind(1, QVariant(table.isNull() ? QStringLiteral("") : table));
    st.Bind(2, QVariant(column.isNull() ? QStringLiteral("") : column));
    st.Bind(3, entry.Name);
    st.Bind(4, entry.Type);
    st.Bind(5, entry.Value);
    st.Step();
}

void PropertyCatalog::Remove(sqlite3* db, const QString& table, const QString& column, const QString& name) {
    if (!Catalog::Has(db, Table))
        return;
    SqliteStatement st(db,
                       QStringLiteral("DELETE FROM __dao_properties WHERE table_name = ?1 AND column_name = ?2 AND name = ?3"),
                       Source);
    st.Bind(1, QVariant(table.isNull() ? QStringLiteral("") : table));
    st.Bind(2, QVariant(column.isNull() ? QStringLiteral("") : column));
    st.Bind(3, name);
    st.Step();
}

void PropertyCatalog::RemoveAll(sqlite3* db, const QString& table, const QString& column) {
    if (!Catalog::Has(db, Table))
        return;
    // An empty column removes the table's own properties and every column's; a named column
    // removes only that column's.
    SqliteStatement st(db,
                       column.isEmpty()
                           ? QStringLiteral("DELETE FROM __dao_properties WHERE table_name = ?1")
                           : QStringLiteral("DELETE FROM __dao_properties WHERE table_name = ?1 AND column_name = ?2"),
                       Source);
    st.Bind(1, table);
    if (!column.isEmpty())
        st.Bind(2, column);
    st.Step();
}

} // namespace dao
