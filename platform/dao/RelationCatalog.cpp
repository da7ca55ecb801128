/*
 * Reads and writes relation records in __dao_relations, one row per relation, with each side's
 * field names joined by semicolons into one text. Read and Find share one query builder ordered by
 * rowid. Read, Find and Remove give nothing or do nothing when the table does not exist, while
 * Write calls Catalog::Ensure first.
 */
#include "platform/dao/RelationCatalog.h"

#include "platform/dao/Catalog.h"
#include "platform/dao/SqliteStatement.h"

namespace dao {

namespace {

const QString Source = QStringLiteral("DAO.Relation");

QList<RelationInfo> Select(sqlite3* db, const QString& where, const QString& name) {
    QList<RelationInfo> out;
    if (!Catalog::Has(db, QStringLiteral("__dao_relations")))
        return out;
    SqliteStatement st(db,
                       QStringLiteral("SELECT name, table_name, foreign_table, attributes, fields, foreign_fields "
                                      "FROM __dao_relations ") +
                           where + QStringLiteral(" ORDER BY rowid"),
                       Source);
    // Only the filtered query has a parameter; Read passes a null name, so nothing is bound.
    if (!name.isNull())
        st.Bind(1, name);
    while (st.Step()) {
        RelationInfo info;
        info.Name = st.Column(0).toString();
        info.Table = st.Column(1).toString();
        info.ForeignTable = st.Column(2).toString();
        info.Attributes = st.Column(3).toInt();
        // Empty parts are dropped: "a;;b" reads back as two names, and an empty text as none.
        info.Fields = st.Column(4).toString().split(u';', Qt::SkipEmptyParts);
        info.ForeignFields = st.Column(5).toString().split(u';', Qt::SkipEmptyParts);
        out << info;
    }
    return out;
}

} // namespace

QList<RelationInfo> RelationCatalog::Read(sqlite3* db) { return Select(db, QString(), QString()); }

std::optional<RelationInfo> RelationCatalog::Find(sqlite3* db, const QString& name) {
    const QList<RelationInfo> found = Select(db, QStringLiteral("WHERE name = ?1"), name);
    if (found.isEmpty())
        return std::nullopt;
    // With several rows of one name, the earliest written is returned.
    return found.first();
}

void RelationCatalog::Write(sqlite3* db, const RelationInfo& relation) {
    Catalog::Ensure(db);
    SqliteStatement st(db,
                       QStringLiteral("INSERT INTO __dao_relations (name, table_name, foreign_table, attributes, fields, "
                                      "foreign_fields) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
                       Source);
    st.Bind(1, relation.Name);
    st.Bind(2, relation.Table);
    st.Bind(3, relation.ForeignTable);
    st.Bind(4, relation.Attributes);
    // Names are joined with ';' as they stand, and Select splits them back on the same sign.
    st.Bind(5, relation.Fields.join(u';'));
    st.Bind(6, relation.ForeignFields.join(u';'));
    st.Step();
}

void RelationCatalog::Remove(sqlite3* db, const QString& name) {
    if (!Catalog::Has(db, QStringLiteral("__dao_relations")))
        return;
    SqliteStatement st(db, QStringLiteral("DELETE FROM __dao_relations WHERE name = ?1"), Source);
    st.Bind(1, name);
    st.Step();
}

} // namespace dao
