/*
 * Applies table, column, index and relation definitions to a SQLite connection, and records what
 * SQLite's own schema cannot express in the layer's catalogs. Each operation resolves the table
 * name case-insensitively to its stored spelling and runs its checks, raising an error code when
 * one fails. It then issues the DDL and updates Catalog, IndexCatalog, RelationCatalog or
 * PropertyCatalog. After a column change, ColumnRules::Apply runs again so the rule triggers match
 * the table's current columns.
 */
#include "platform/dao/SchemaWriter.h"

#include "platform/dao/Catalog.h"
#include "platform/dao/ColumnRules.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/IndexCatalog.h"
#include "platform/dao/PropertyCatalog.h"
#include "platform/dao/RelationCatalog.h"
#include "platform/dao/RelationRules.h"
#include "platform/dao/SqliteFailure.h"
#include "platform/dao/SqliteStatement.h"

namespace dao {

namespace {

const QString Source = QStringLiteral("DAO.TableDef");

// Names are compared case-insensitively throughout, as SQLite treats identifiers.
bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString Declared(const ColumnSpec& c, bool inCreate) {
    // An AutoNumber column becomes SQLite's rowid alias, which can only be declared when the table
    // is created, so adding one later is refused.
    if (c.Info.AutoNumber) {
        if (!inCreate)
            Raise(3251, Source, QStringLiteral("AutoNumber"));
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    QString declared = ColumnType::Declared(c.Info.Type, c.Info.Size);
    // A default is filled in after the insert, so a column with one is checked there instead.
    if (inCreate && c.Info.Required && c.DefaultValue.isNull())
        declared += QStringLiteral(" NOT NULL");
    return declared;
}

// Whether the catalog must say more than the declared type does.
bool NeedsCatalog(const ColumnSpec& c, bool nativeRequired) {
    // The type is round-tripped through its declaration. If reading the declaration back gives a
    // different type or size, the catalog must record the real ones.
    const ColumnInfo declared = ColumnType::FromDeclared(ColumnType::Declared(c.Info.Type, c.Info.Size));
    // nativeRequired says NOT NULL was declared; otherwise a Required column has to be recorded in
    // the catalog.
    return !c.DefaultValue.isNull() || !c.Info.AllowZeroLength || (c.Info.Required && !nativeRequired) ||
           declared.Type != c.Info.Type || declared.Size != c.Info.Size;
}

bool ColumnIn(const QStringList& fields, const QString& column) {
    for (const QString& f : fields)
        if (Same(IndexInfo::FieldName(f), column))
            return true;
    return false;
}

} // namespace

QString SchemaWriter::StoredTableName(sqlite3* db, const QString& table) {
    // With NOCASE the name comes back as stored. An empty string means no table or view matched,
    // and callers take that as not found.
    SqliteStatement st(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name = ?1 "
                                          "COLLATE NOCASE"),
                       Source);
    st.Bind(1, table);
    return st.Step() ? st.Column(0).toString() : QString();
}

bool SchemaWriter::TableExists(sqlite3* db, const QString& table) { return !StoredTableName(db, table).isEmpty(); }

void SchemaWriter::CreateTable(sqlite3* db, const QString& table, const QList<ColumnSpec>& columns) {
    if (TableExists(db, table))
        Raise(errTableExists, Source, table);
    if (columns.isEmpty())
        Raise(3264, Source, table);
    QStringList parts;
    // Duplicate names, compared case-insensitively, are refused before any SQL runs. The pairwise
    // check is quadratic in the number of columns.
    for (int i = 0; i < columns.size(); ++i) {
        for (int j = 0; j < i; ++j)
            if (Same(columns[i].Name, columns[j].Name))
                Raise(3191, Source, columns[i].Name);
        parts << Catalog::Quote(columns[i].Name) + u' ' + Declared(columns[i], true);
    }
    ExecSql(db, QStringLiteral("CREATE TABLE ") + Catalog::Quote(table) + QStringLiteral(" (") + parts.join(QStringLiteral(", ")) +
                    u')',
            Source);
    for (const ColumnSpec& c : columns)
        if (NeedsCatalog(c, c.DefaultValue.isNull()))
            Catalog::SetColumn(db, table, c.Name, c.Info, c.DefaultValue.isNull() ? QString() : c.DefaultValue.toString());
    ColumnRules::Apply(db, table);
}

void SchemaWriter::AddColumn(sqlite3* db, const QString& table, const ColumnSpec& column) {
    const QString stored = StoredTableName(db, table);
    if (stored.isEmpty())
        Raise(3371, Source, table);
    // The Shape column map is looked up by lower-case name, here and in the methods below.
    if (Catalog::Shape(db, stored).Columns.contains(column.Name.toLower()))
        Raise(3380, Source, column.Name);
    // Rows already there keep Null; Required is checked on later writes only, as Jet does.
    ExecSql(db, QStringLiteral("ALTER TABLE ") + Catalog::Quote(stored) + QStringLiteral(" ADD COLUMN ") +
                    Catalog::Quote(column.Name) + u' ' + Declared(column, false),
            Source);
    // nativeRequired is false because ADD COLUMN never declares NOT NULL here, so Required always
    // goes through the catalog.
    if (NeedsCatalog(column, false))
        Catalog::SetColumn(db, stored, column.Name, column.Info,
                           column.DefaultValue.isNull() ? QString() : column.DefaultValue.toString());
    ColumnRules::Apply(db, stored);
}

void SchemaWriter::UpdateColumn(sqlite3* db, const QString& table, const QString& column, const ColumnInfo& info,
                                const QVariant& defaultValue) {
    // Only the catalog record changes, not SQLite's declared type; the rule triggers are then
    // rebuilt to match it.
    Catalog::SetColumn(db, table, column, info, defaultValue.isNull() ? QString() : defaultValue.toString());
    ColumnRules::Apply(db, table);
}

void SchemaWriter::DropColumn(sqlite3* db, const QString& table, const QString& column) {
    const QString stored = StoredTableName(db, table);
    if (stored.isEmpty())
        Raise(3371, Source, table);
    // A column used by any index, or by either side of any relation, cannot be dropped until that
    // index or relation is gone.
    for (const IndexInfo& index : IndexCatalog::Read(db, stored))
        if (ColumnIn(index.Fields, column))
            Raise(3280, Source, column);
    for (const RelationInfo& r : RelationCatalog::Read(db))
        if ((Same(r.Table, stored) && ColumnIn(r.Fields, column)) || (Same(r.ForeignTable, stored) && ColumnIn(r.ForeignFields, column)))
            Raise(3280, Source, column);
    // __dao_columns can be absent, so its rows are deleted only when Has finds the table.
    if (Catalog::Has(db, QStringLiteral("__dao_columns"))) {
        SqliteStatement st(db, QStringLiteral("DELETE FROM __dao_columns WHERE table_name = ?1 AND column_name = ?2"), Source);
        st.Bind(1, stored);
        st.Bind(2, column);
        st.Step();
    }
    PropertyCatalog::RemoveAll(db, stored, column);
    ColumnRules::Apply(db, stored); // no trigger may name the column while it goes
    ExecSql(db, QStringLiteral("ALTER TABLE ") + Catalog::Quote(stored) + QStringLiteral(" DROP COLUMN ") + Catalog::Quote(column),
            Source);
    // Rebuilt once more, so the rules cover the columns that remain.
    ColumnRules::Apply(db, stored);
}

void SchemaWriter::DropTable(sqlite3* db, const QString& table) {
    const QString stored = StoredTableName(db, table);
    if (stored.isEmpty())
        Raise(3376, Source, table);
    // Any relation that names the table on either side blocks the drop.
    for (const RelationInfo& r : RelationCatalog::Read(db))
        if (Same(r.Table, stored) || Same(r.ForeignTable, stored))
            Raise(3281, Source, stored);
    ExecSql(db, QStringLiteral("DROP TABLE ") + Catalog::Quote(stored), Source);
    // Catalog rows are removed only after DROP TABLE has run; a catalog table that does not exist
    // is skipped.
    for (const QString& catalog : {QStringLiteral("__dao_columns"), QStringLiteral("__dao_indexes")}) {
        if (!Catalog::Has(db, catalog))
            continue;
        SqliteStatement st(db, QStringLiteral("DELETE FROM ") + catalog + QStringLiteral(" WHERE table_name = ?1"), Source);
        st.Bind(1, stored);
        st.Step();
    }
    PropertyCatalog::RemoveAll(db, stored);
}

void SchemaWriter::CreateIndex(sqlite3* db, IndexInfo index) {
    const QString stored = StoredTableName(db, index.Table);
    if (stored.isEmpty())
        Raise(3371, Source, index.Table);
    index.Table = stored;
    if (index.Fields.isEmpty())
        Raise(3264, Source, index.Name);
    const Catalog::TableShape shape = Catalog::Shape(db, stored);
    for (const QString& f : index.Fields)
        if (!shape.Columns.contains(IndexInfo::FieldName(f).toLower()))
            Raise(errItemNotFound, Source, IndexInfo::FieldName(f));
    // Index names clash case-insensitively, and a table takes at most one primary index.
    for (const IndexInfo& other : IndexCatalog::Read(db, stored)) {
        if (Same(other.Name, index.Name))
            Raise(3284, Source, index.Name);
        if (index.Primary && other.Primary)
            Raise(3283, Source);
    }
    QStringList columns;
    QStringList nullChecks;
    for (const QString& f : index.Fields) {
        columns << Catalog::Quote(IndexInfo::FieldName(f)) + (IndexInfo::Descending(f) ? QStringLiteral(" DESC") : QString());
        nullChecks << Catalog::Quote(IndexInfo::FieldName(f)) + QStringLiteral(" IS NULL");
    }
    // A primary index is always unique and cannot be created over rows that have Null in any of
    // its fields; one such row is enough to refuse it.
    if (index.Primary) {
        index.Unique = true;
        SqliteStatement nulls(db, QStringLiteral("SELECT 1 FROM ") + Catalog::Quote(stored) + QStringLiteral(" WHERE ") +
                                      nullChecks.join(QStringLiteral(" OR ")) + QStringLiteral(" LIMIT 1"),
                              Source);
        if (nulls.Step())
            Raise(3058, Source);
    }
    // The AutoNumber key is SQLite's rowid: unique already, no index needed.
    const bool rowidKey = index.Fields.size() == 1 && !IndexInfo::Descending(index.Fields.first()) &&
                          Same(shape.Key, IndexInfo::FieldName(index.Fields.first())) &&
                          shape.Columns.value(shape.Key.toLower()).AutoNumber;
    // A non-unique index on the rowid still gets a real SQLite index. A unique one is stored with
    // an empty SqliteName, which DropIndex treats as nothing to drop in SQLite.
    if (rowidKey && index.Unique) {
        index.SqliteName.clear();
    } else {
        index.SqliteName = IndexCatalog::SqliteName(stored, index.Name);
        ExecSql(db, QStringLiteral("CREATE ") + (index.Unique ? QStringLiteral("UNIQUE ") : QString()) + QStringLiteral("INDEX ") +
                        Catalog::Quote(index.SqliteName) + QStringLiteral(" ON ") + Catalog::Quote(stored) + QStringLiteral(" (") +
                        columns.join(u',') + u')',
                Source);
    }
    IndexCatalog::Write(db, index);
    if (index.Primary) {
        // A primary key refuses Null from now on.
        for (const QString& f : index.Fields) {
            const QString column = IndexInfo::FieldName(f);
            ColumnInfo info = shape.Columns.value(column.toLower());
            // Columns already Required are left alone. Each other column is rewritten with
            // Required set, keeping its current catalog default.
            if (info.Required)
                continue;
            info.Required = true;
            Catalog::SetColumn(db, stored, column, info, Catalog::DefaultValue(db, stored, column).toString());
        }
        ColumnRules::Apply(db, stored);
    }
}

void SchemaWriter::DropIndex(sqlite3* db, const QString& table, const QString& name) {
    const QString stored = StoredTableName(db, table);
    if (stored.isEmpty())
        Raise(3371, Source, table);
    for (const IndexInfo& index : IndexCatalog::Read(db, stored)) {
        if (!Same(index.Name, name))
            continue;
        // An index made for a relation goes only through DropRelation.
        if (index.Foreign)
            Raise(3281, Source, name);
        if (!index.SqliteName.isEmpty())
            ExecSql(db, QStringLiteral("DROP INDEX ") + Catalog::Quote(index.SqliteName), Source);
        IndexCatalog::Remove(db, stored, index.Name);
        // Only the first matching index is removed; when none matches, control falls through to
        // the error.
        return;
    }
    Raise(3371, Source, name);
}

void SchemaWriter::CreateRelation(sqlite3* db, RelationInfo r) {
    const QString source = QStringLiteral("DAO.Relations");
    if (RelationCatalog::Find(db, r.Name))
        Raise(3012, source, r.Name);
    // Both tables are resolved to their stored spelling. The primary table's fields are checked by
    // the index match below, not by name.
    r.Table = StoredTableName(db, r.Table);
    r.ForeignTable = StoredTableName(db, r.ForeignTable);
    if (r.Table.isEmpty() || r.ForeignTable.isEmpty())
        Raise(errItemNotFound, source);
    if (r.Fields.isEmpty() || r.Fields.size() != r.ForeignFields.size())
        Raise(3264, source, r.Name);
    const Catalog::TableShape child = Catalog::Shape(db, r.ForeignTable);
    for (const QString& f : r.ForeignFields)
        if (!child.Columns.contains(f.toLower()))
            Raise(errItemNotFound, source, f);
    // The primary side needs a unique index over exactly the relation's fields, in any order and
    // any letter case. Fields {B, A} match an index on (A, B).
    bool keyed = false;
    for (const IndexInfo& index : IndexCatalog::Read(db, r.Table)) {
        QStringList names;
        for (const QString& f : index.Fields)
            names << IndexInfo::FieldName(f).toLower();
        QStringList wanted;
        for (const QString& f : r.Fields)
            wanted << f.toLower();
        std::sort(names.begin(), names.end());
        std::sort(wanted.begin(), wanted.end());
        keyed = keyed || (index.Unique && names == wanted);
    }
    if (!keyed)
        Raise(3173, source, r.Table);
    // Rows already in the foreign table must satisfy the rule before the triggers go in.
    if (RelationRules::HasOrphans(db, r))
        throw DaoError(errRelationNoParent, source,
                       QStringLiteral("Nie można utworzyć relacji '%1' z wymuszaniem więzów integralności: dane w tabeli "
                                      "'%2' naruszają reguły więzów integralności.")
                           .arg(r.Name, r.ForeignTable));
    // The order is catalog row, then triggers, then a plain index on the foreign fields. That
    // index is flagged Foreign, so DropIndex refuses it and DropRelation removes it.
    RelationCatalog::Write(db, r);
    RelationRules::Create(db, r);
    IndexInfo foreign;
    foreign.Table = r.ForeignTable;
    foreign.Name = r.Name;
    foreign.Fields = r.ForeignFields;
    foreign.Foreign = true;
    foreign.SqliteName = IndexCatalog::SqliteName(r.ForeignTable, r.Name);
    QStringList columns;
    for (const QString& f : r.ForeignFields)
        columns << Catalog::Quote(f);
    ExecSql(db, QStringLiteral("CREATE INDEX ") + Catalog::Quote(foreign.SqliteName) + QStringLiteral(" ON ") +
                    Catalog::Quote(r.ForeignTable) + QStringLiteral(" (") + columns.join(u',') + u')',
            source);
    IndexCatalog::Write(db, foreign);
}

void SchemaWriter::DropRelation(sqlite3* db, const QString& name) {
    const auto found = RelationCatalog::Find(db, name);
    if (!found)
        Raise(errItemNotFound, QStringLiteral("DAO.Relations"));
    // Triggers go first, then the relation's foreign index, then its catalog row. IF EXISTS allows
    // for a SQLite index that is already gone.
    RelationRules::Drop(db, found->Name);
    for (const IndexInfo& index : IndexCatalog::Read(db, found->ForeignTable))
        if (index.Foreign && Same(index.Name, found->Name)) {
            ExecSql(db, QStringLiteral("DROP INDEX IF EXISTS ") + Catalog::Quote(index.SqliteName), Source);
            IndexCatalog::Remove(db, found->ForeignTable, index.Name);
        }
    RelationCatalog::Remove(db, found->Name);
}

} // namespace dao
