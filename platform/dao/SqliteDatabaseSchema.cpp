// The schema collections of SqliteDatabase.
#include "platform/dao/SqliteDatabase.h"

#include "platform/dao/Catalog.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/PropertyCatalog.h"
#include "platform/dao/RelationCatalog.h"
#include "platform/dao/SchemaEdit.h"
#include "platform/dao/SchemaWriter.h"
#include "platform/dao/SqliteFailure.h"
#include "platform/dao/SqliteStatement.h"
#include "platform/dao/StoredQueries.h"

namespace dao {

namespace {
// Names the object in the errors raised by the hooks and by the four collection accessors below.
const QString Source = QStringLiteral("DAO.Database");
}

// Each collection gets three hooks: the first runs when an item is appended, the second when one
// is deleted, and the third lists the stored items for Refresh. All of them capture this, so they
// work on this database's connection.
void SqliteDatabase::SetSchemaHooks() {
    tableDefs_.SetHooks(
        [this](const TableDefPtr& table) {
            // Appending a table that is already stored raises errTableExists with its name instead
            // of creating it a second time.
            if (table->IsStored())
                Raise(errTableExists, Source, table->Name());
            table->Create(this);
        },
        [this](const TableDefPtr& table) {
            SchemaEdit(*this, Source, [&](sqlite3* h) { SchemaWriter::DropTable(h, table->Name()); });
        },
        [this] {
            QList<TableDefPtr> out;
            // Lists the user tables only: LIKE 'sqlite\_%' with the underscore escaped leaves out
            // SQLite's own tables, and names sort case-insensitively.
            SqliteStatement st(db_,
                               QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                              "'sqlite\\_%' ESCAPE '\\' ORDER BY name COLLATE NOCASE"),
                               Source);
            while (st.Step()) {
                const QString name = st.Column(0).toString();
                auto table = std::make_shared<TableDef>(name);
                table->Bind(this, name);
                // Tables whose names start with __dao_ hold the layer's own data and are flagged
                // as system objects.
                if (name.startsWith(QStringLiteral("__dao_")))
                    table->SetAttributes(dbSystemObject);
                out << table;
            }
            return out;
        });
    queryDefs_.SetHooks(
        [this](const QueryDefPtr& query) {
            StoredQueries::Create(*this, query->Name(), query->SQL());
            query->Bind(this);
        },
        [this](const QueryDefPtr& query) { StoredQueries::Remove(*this, query->Name()); },
        [this] {
            QList<QueryDefPtr> out;
            // Until a query is stored the __dao_queries table does not exist, so the list is empty
            // instead of a failed SELECT.
            if (!Catalog::Has(db_, QStringLiteral("__dao_queries")))
                return out;
            SqliteStatement st(db_, QStringLiteral("SELECT name, sql FROM __dao_queries ORDER BY name COLLATE NOCASE"), Source);
            while (st.Step()) {
                auto query = std::make_shared<QueryDef>(st.Column(0).toString(), st.Column(1).toString());
                query->Bind(this);
                out << query;
            }
            return out;
        });
    relations_.SetHooks(
        [this](const RelationPtr& relation) {
            // The relation's description is taken once, before the schema edit runs.
            const RelationInfo info = relation->Info();
            SchemaEdit(*this, QStringLiteral("DAO.Relations"), [&](sqlite3* h) { SchemaWriter::CreateRelation(h, info); });
            // Marked stored only once the schema edit has returned; a failing edit throws first.
            relation->MarkStored();
        },
        [this](const RelationPtr& relation) {
            SchemaEdit(*this, QStringLiteral("DAO.Relations"),
                       [&](sqlite3* h) { SchemaWriter::DropRelation(h, relation->Name()); });
        },
        [this] {
            QList<RelationPtr> out;
            for (const RelationInfo& info : RelationCatalog::Read(db_))
                out << Relation::FromInfo(info);
            return out;
        });
    // Database-level properties are written with empty object and sub-object names. The same
    // writer is bound to every appended or listed property.
    const auto store = [this](const Property& p) {
        SchemaEdit(*this, QStringLiteral("DAO.Property"),
                   [&](sqlite3* h) { PropertyCatalog::Write(h, QString(), QString(), {p.Name(), p.Type(), p.Value()}); });
    };
    properties_.SetHooks(
        [store](const PropertyPtr& p) {
            store(*p);
            p->Bind(store);
        },
        [this](const PropertyPtr& p) {
            SchemaEdit(*this, QStringLiteral("DAO.Property"),
                       [&](sqlite3* h) { PropertyCatalog::Remove(h, QString(), QString(), p->Name()); });
        },
        [this, store] {
            QList<PropertyPtr> out;
            for (const PropertyCatalog::Entry& e : PropertyCatalog::Read(db_, QString(), QString())) {
                auto p = std::make_shared<Property>(e.Name, e.Type, e.Value);
                p->Bind(store);
                out << p;
            }
            return out;
        });
}

// Each accessor checks that the database is open and refreshes the collection through its listing
// hook, so every call reflects the schema as stored now.
Collection<TableDef>& SqliteDatabase::TableDefs() {
    CheckOpen(Source);
    tableDefs_.Refresh();
    return tableDefs_;
}

Collection<QueryDef>& SqliteDatabase::QueryDefs() {
    CheckOpen(Source);
    queryDefs_.Refresh();
    return queryDefs_;
}

Collection<Relation>& SqliteDatabase::Relations() {
    CheckOpen(Source);
    relations_.Refresh();
    return relations_;
}

Collection<Property>& SqliteDatabase::Properties() {
    CheckOpen(Source);
    properties_.Refresh();
    return properties_;
}

} // namespace dao
