/*
 * Gives a table definition two states. Unbound, its fields, indexes and properties collections
 * just hold objects, and Create writes them all in one schema edit. Bind gives each collection
 * hooks: an append becomes an immediate schema change, a delete becomes a drop, and a refresh
 * becomes a fresh read from the database. Fields and Indexes call Refresh on every access. Each
 * field's validation rule and text live as properties under the field's name in the property
 * catalog and are read back when fields load.
 */
#include "platform/dao/TableDef.h"

#include "platform/dao/Catalog.h"
#include "platform/dao/Database.h"
#include "platform/dao/IndexCatalog.h"
#include "platform/dao/PropertyCatalog.h"
#include "platform/dao/SchemaEdit.h"
#include "platform/dao/SchemaWriter.h"
#include "platform/dao/SqliteStatement.h"

namespace dao {

namespace {

const QString Source = QStringLiteral("DAO.TableDef");

// Columns come in cid order. Each field's shape is looked up by lower-cased name in
// Catalog::Shape, and its default comes from the catalog. Its ValidationRule and ValidationText
// come from the property entries stored under its name, and the field is then bound to the table.
QList<FieldDefPtr> LoadFields(Database* db, const QString& table) {
    sqlite3* h = db->Handle();
    const Catalog::TableShape shape = Catalog::Shape(h, table);
    QList<FieldDefPtr> fields;
    SqliteStatement st(h, QStringLiteral("SELECT name, cid FROM pragma_table_info(?1) ORDER BY cid"), Source);
    st.Bind(1, table);
    while (st.Step()) {
        const QString name = st.Column(0).toString();
        QString rule, text;
        for (const PropertyCatalog::Entry& e : PropertyCatalog::Read(h, table, name)) {
            if (e.Name == u"ValidationRule")
                rule = e.Value.toString();
            else if (e.Name == u"ValidationText")
                text = e.Value.toString();
        }
        auto f = std::make_shared<FieldDef>(name);
        f->Load(shape.Columns.value(name.toLower()), Catalog::DefaultValue(h, table, name), st.Column(1).toInt(), rule,
                text);
        f->Bind(db, table);
        fields << f;
    }
    return fields;
}

ColumnSpec SpecOf(const FieldDef& f) {
    // Only the name, info and default reach the column definition; validation is written
    // separately by StoreValidation.
    ColumnSpec spec;
    spec.Name = f.Name();
    spec.Info = f.Info();
    spec.DefaultValue = f.DefaultValue();
    return spec;
}

void StoreValidation(sqlite3* h, const QString& table, const FieldDef& f) {
    // Only a non-empty rule or text is written, both with property type 10.
    if (!f.ValidationRule().isEmpty())
        PropertyCatalog::Write(h, table, f.Name(), {QStringLiteral("ValidationRule"), 10, f.ValidationRule()});
    if (!f.ValidationText().isEmpty())
        PropertyCatalog::Write(h, table, f.Name(), {QStringLiteral("ValidationText"), 10, f.ValidationText()});
}

} // namespace

TableDef::TableDef(QString name) : name_(std::move(name)) {}

void TableDef::SetName(const QString& name) {
    // A bound definition refuses a new name; only an unbound one takes it.
    if (db_)
        Raise(3219, Source);
    name_ = name;
}

Collection<FieldDef>& TableDef::Fields() {
    fields_.Refresh();
    return fields_;
}

Indexes& TableDef::Indexes() {
    indexes_.Refresh();
    return indexes_;
}

FieldDefPtr TableDef::CreateField(const QString& name, int type, int size) const {
    return std::make_shared<FieldDef>(name, type, size);
}

IndexPtr TableDef::CreateIndex(const QString& name) const { return std::make_shared<Index>(name); }

PropertyPtr TableDef::CreateProperty(const QString& name, int type, const QVariant& value) const {
    auto p = std::make_shared<Property>(name, type, QVariant());
    p->SetValue(value);
    return p;
}

void TableDef::Create(Database* db) {
    // One SchemaEdit callback writes the table, validation, indexes and properties together. Each
    // index is pointed at this table, whatever table its info named.
    SchemaEdit(*db, Source, [&](sqlite3* h) {
        QList<ColumnSpec> specs;
        for (const FieldDefPtr& f : fields_)
            specs << SpecOf(*f);
        SchemaWriter::CreateTable(h, name_, specs);
        for (const FieldDefPtr& f : fields_)
            StoreValidation(h, name_, *f);
        for (const IndexPtr& index : indexes_) {
            IndexInfo info = index->Info();
            info.Table = name_;
            SchemaWriter::CreateIndex(h, info);
        }
        for (const PropertyPtr& p : properties_)
            PropertyCatalog::Write(h, name_, QString(), {p->Name(), p->Type(), p->Value()});
        // Field properties appended before the table existed.
        for (const FieldDefPtr& f : fields_)
            for (const PropertyPtr& p : f->Properties())
                PropertyCatalog::Write(h, name_, f->Name(), {p->Name(), p->Type(), p->Value()});
    });
    // Reached only when the edit returns, so a Create that throws leaves the definition unbound.
    Bind(db, name_);
}

void TableDef::Bind(Database* db, const QString& storedName) {
    // The hooks capture db and a copy of the stored name rather than this, so they act on that
    // table by name. They hold the raw Database pointer, which has to stay valid while the
    // collections can call them.
    db_ = db;
    name_ = storedName;
    const QString table = storedName;
    fields_.SetHooks(
        [db, table](const FieldDefPtr& f) {
            // Appending a field adds the column and its validation in one edit, then binds the
            // field to the table.
            SchemaEdit(*db, Source, [&](sqlite3* h) {
                SchemaWriter::AddColumn(h, table, SpecOf(*f));
                StoreValidation(h, table, *f);
            });
            f->Bind(db, table);
        },
        [db, table](const FieldDefPtr& f) {
            SchemaEdit(*db, Source, [&](sqlite3* h) { SchemaWriter::DropColumn(h, table, f->Name()); });
        },
        [db, table] { return LoadFields(db, table); });
    indexes_.SetHooks(
        [db, table](const IndexPtr& index) {
            IndexInfo info = index->Info();
            info.Table = table;
            SchemaEdit(*db, QStringLiteral("DAO.Indexes"), [&](sqlite3* h) { SchemaWriter::CreateIndex(h, info); });
            // MarkStored is called only after the index has been created.
            index->MarkStored();
        },
        [db, table](const IndexPtr& index) {
            SchemaEdit(*db, QStringLiteral("DAO.Indexes"), [&](sqlite3* h) { SchemaWriter::DropIndex(h, table, index->Name()); });
        },
        [db, table] {
            QList<IndexPtr> out;
            for (const IndexInfo& info : IndexCatalog::Read(db->Handle(), table))
                out << Index::FromInfo(info);
            return out;
        });
    // One writer for table-level properties, used when a property is appended. Each property also
    // receives it through Bind.
    const auto storeProperty = [db, table](const Property& p) {
        SchemaEdit(*db, QStringLiteral("DAO.Property"),
                   [&](sqlite3* h) { PropertyCatalog::Write(h, table, QString(), {p.Name(), p.Type(), p.Value()}); });
    };
    properties_.SetHooks(
        [storeProperty](const PropertyPtr& p) {
            storeProperty(*p);
            p->Bind(storeProperty);
        },
        [db, table](const PropertyPtr& p) {
            SchemaEdit(*db, QStringLiteral("DAO.Property"),
                       [&](sqlite3* h) { PropertyCatalog::Remove(h, table, QString(), p->Name()); });
        },
        [db, table, storeProperty] {
            QList<PropertyPtr> out;
            for (const PropertyCatalog::Entry& e : PropertyCatalog::Read(db->Handle(), table, QString())) {
                auto p = std::make_shared<Property>(e.Name, e.Type, e.Value);
                p->Bind(storeProperty);
                out << p;
            }
            return out;
        });
    // Properties load as soon as the definition is bound, while fields and indexes load when asked
    // for.
    properties_.Refresh();
}

} // namespace dao
