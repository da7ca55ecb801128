#pragma once

#include "platform/dao/Collection.h"
#include "platform/dao/ColumnSpec.h"
#include "platform/dao/FieldDef.h"
#include "platform/dao/Index.h"
#include "platform/dao/Properties.h"

#include <memory>

namespace dao {

class Database;

// A table definition. A new one collects fields and indexes and becomes a table when appended to
// the database's TableDefs; a stored one reads its fields and indexes afresh each time they are
// asked for, and appending to them changes the table at once.
class TableDef {
public:
    explicit TableDef(QString name = QString());

    QString Name() const { return name_; }
    void SetName(const QString& name);
    // dbSystemObject for the layer's own tables.
    int Attributes() const { return attributes_; }
    void SetAttributes(int attributes) { attributes_ = attributes; }

    Collection<FieldDef>& Fields();
    dao::Indexes& Indexes();
    dao::Properties& Properties() { return properties_; }
    FieldDefPtr CreateField(const QString& name, int type = 0, int size = 0) const;
    IndexPtr CreateIndex(const QString& name) const;
    PropertyPtr CreateProperty(const QString& name, int type, const QVariant& value) const;

    // Within the layer.
    bool IsStored() const { return db_ != nullptr; }
    void Bind(Database* db, const QString& storedName);
    // Creates the table of a new definition with its fields, indexes and properties.
    void Create(Database* db);

private:
    QString name_;
    int attributes_ = 0;
    Collection<FieldDef> fields_{QStringLiteral("DAO.Fields"), errItemNotFound, 3191};
    dao::Indexes indexes_{QStringLiteral("DAO.Indexes"), errItemNotFound, 3284};
    dao::Properties properties_{QStringLiteral("DAO.TableDef"), 3270};
    Database* db_ = nullptr;
};

using TableDefPtr = std::shared_ptr<TableDef>;
using TableDefs = Collection<TableDef>;

} // namespace dao
