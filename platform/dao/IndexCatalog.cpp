#include "platform/dao/IndexCatalog.h"

#include "platform/dao/Catalog.h"
#include "platform/dao/SqliteStatement.h"

#include <QSet>

namespace dao {

namespace {

const QString Source = QStringLiteral("DAO.Index");

QStringList NativeFields(sqlite3* db, const QString& sqliteName) {
    QStringList fields;
    // Only key columns (key = 1) count, in index order, each prefixed with "-" when descending.
    SqliteStatement st(db, QStringLiteral("SELECT name, \"desc\" FROM pragma_index_xinfo(?1) WHERE key = 1 ORDER BY seqno"),
                       Source);
    st.Bind(1, sqliteName);
    while (st.Step())
        fields << (st.Column(1).toInt() ? QStringLiteral("-") : QString()) + st.Column(0).toString();
    return fields;
}

} // namespace

QString IndexCatalog::SqliteName(const QString& table, const QString& name) { return table + QLatin1Char('.') + name; }

QList<IndexInfo> IndexCatalog::Read(sqlite3* db, const QString& table) {
    QList<IndexInfo> out;
    QSet<QString> mapped;
    // A database without the catalog table has no mapped indexes, so all of its indexes come from
    // SQLite.
    if (Catalog::Has(db, QStringLiteral("__dao_indexes"))) {
        SqliteStatement st(db,
                           QStringLiteral("SELECT name, sqlite_name, fields, is_primary, is_unique, ignore_nulls, required, "
                                          "clustered, is_foreign FROM __dao_indexes WHERE table_name = ?1 ORDER BY rowid"),
                           Source);
        st.Bind(1, table);
        while (st.Step()) {
            IndexInfo info;
            info.Table = table;
            info.Name = st.Column(0).toString();
            info.SqliteName = st.Column(1).toString();
            // Fields are stored joined with ';'; empty parts are skipped, so an empty text gives
            // no fields.
            info.Fields = st.Column(2).toString().split(u';', Qt::SkipEmptyParts);
            info.Primary = st.Column(3).toInt() != 0;
            info.Unique = st.Column(4).toInt() != 0;
            info.IgnoreNulls = st.Column(5).toInt() != 0;
            info.Required = st.Column(6).toInt() != 0;
            info.Clustered = st.Column(7).toInt() != 0;
            info.Foreign = st.Column(8).toInt() != 0;
            // Names compare lower-cased, so an SQLite index whose name differs only in case still
            // counts as mapped.
            if (!info.SqliteName.isEmpty())
                mapped.insert(info.SqliteName.toLower());
            out << info;
        }
    }
    SqliteStatement list(db, QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?1) ORDER BY seq DESC"),
                         Source);
    list.Bind(1, table);
    while (list.Step()) {
        const QString name = list.Column(0).toString();
        if (mapped.contains(name.toLower()))
            continue;
        IndexInfo info;
        info.Table = table;
        info.Name = name;
        info.SqliteName = name;
        info.Unique = list.Column(1).toInt() != 0;
        // An index that SQLite made for a PRIMARY KEY constraint (origin "pk") counts as primary
        // and required.
        info.Primary = list.Column(2).toString() == u"pk";
        info.Required = info.Primary;
        info.Fields = NativeFields(db, name);
        out << info;
    }
    return out;
}

void IndexCatalog::Write(sqlite3* db, const IndexInfo& index) {
    // Creates the catalog table, if needed, before inserting.
    Catalog::Ensure(db);
    SqliteStatement st(db,
                       QStringLiteral("INSERT INTO __dao_indexes (table_name, name, sqlite_name, fields, is_primary, "
                                      "is_unique, ignore_nulls, required, clustered, is_foreign) "
                                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"),
                       Source);
    st.Bind(1, index.Table);
    st.Bind(2, index.Name);
    // An empty SQLite name is stored as NULL, as for the rowid key.
    st.Bind(3, index.SqliteName.isEmpty() ? QVariant() : QVariant(index.SqliteName));
    st.Bind(4, index.Fields.join(u';'));
    // Flags are written as -1 for true and 0 for false; Read treats any non-zero value as true.
    st.Bind(5, index.Primary ? -1 : 0);
    st.Bind(6, index.Unique ? -1 : 0);
    st.Bind(7, index.IgnoreNulls ? -1 : 0);
    st.Bind(8, index.Required ? -1 : 0);
    st.Bind(9, index.Clustered ? -1 : 0);
    st.Bind(10, index.Foreign ? -1 : 0);
    st.Step();
}

void IndexCatalog::Remove(sqlite3* db, const QString& table, const QString& name) {
    // There is nothing to remove when the catalog table does not exist.
    if (!Catalog::Has(db, QStringLiteral("__dao_indexes")))
        return;
    SqliteStatement st(db, QStringLiteral("DELETE FROM __dao_indexes WHERE table_name = ?1 AND name = ?2"), Source);
    st.Bind(1, table);
    st.Bind(2, name);
    st.Step();
}

} // namespace dao
