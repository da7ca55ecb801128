/*
 * Default implementations for Database. The binding overloads and schema collections raise 3251
 * naming the member, so a subclass overrides what it supports. The Create methods build objects
 * without storing them, except CreateQueryDef given a name.
 */
#include "platform/dao/Database.h"

#include "platform/dao/Property.h"
#include "platform/dao/Properties.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Relation.h"
#include "platform/dao/SqliteFailure.h"
#include "platform/dao/TableDef.h"

namespace dao {

namespace {
const QString Source = QStringLiteral("DAO.Database");
}

void Database::Execute(const QString&, const QVariantList&, int) { Raise(3251, Source, QStringLiteral("Execute")); }

RecordsetPtr Database::OpenRecordset(const QString&, const QVariantList&, int, int, int) {
    Raise(3251, Source, QStringLiteral("OpenRecordset"));
}

// A database that cannot sort as it opens gives the query's order; the grid then sorts as before.
RecordsetPtr Database::OpenSortedRecordset(const QString& source, const QVariantList& params, const QList<SortName>&,
                                           int type, int options) {
    // The order is ignored. Without values, the call goes to the overload every database
    // implements, so it works even where binding raises 3251.
    return params.isEmpty() ? OpenRecordset(source, type, options) : OpenRecordset(source, params, type, options);
}

Collection<TableDef>& Database::TableDefs() { Raise(3251, Source, QStringLiteral("TableDefs")); }
Collection<QueryDef>& Database::QueryDefs() { Raise(3251, Source, QStringLiteral("QueryDefs")); }
Collection<Relation>& Database::Relations() { Raise(3251, Source, QStringLiteral("Relations")); }
Collection<Property>& Database::Properties() { Raise(3251, Source, QStringLiteral("Properties")); }

// The table is not appended; the caller appends it to TableDefs.
std::shared_ptr<TableDef> Database::CreateTableDef(const QString& name) { return std::make_shared<TableDef>(name); }

// A named query is appended through QueryDefs(), which raises 3251 on this base.
// Collection::Append raises its duplicate number when the name exists.
std::shared_ptr<QueryDef> Database::CreateQueryDef(const QString& name, const QString& jetSql) {
    auto query = std::make_shared<QueryDef>(name, jetSql);
    if (!name.isEmpty())
        QueryDefs().Append(query);
    return query;
}

std::shared_ptr<Relation> Database::CreateRelation(const QString& name, const QString& table, const QString& foreignTable,
                                                   int attributes) {
    return std::make_shared<Relation>(name, table, foreignTable, attributes);
}

// The value goes through SetValue rather than the constructor, so it receives whatever SetValue
// applies.
std::shared_ptr<Property> Database::CreateProperty(const QString& name, int type, const QVariant& value) const {
    auto p = std::make_shared<Property>(name, type, QVariant());
    p->SetValue(value);
    return p;
}

} // namespace dao
