/*
 * Holds a field definition that stays in memory until Bind attaches it to a stored table's column.
 * After that, its name, type, size and attributes refuse change with 3219. Required,
 * AllowZeroLength and DefaultValue are written through SchemaWriter and restored if the write
 * throws. Validation texts and user properties go to the property catalog through hooks that Bind
 * installs.
 */
#include "platform/dao/FieldDef.h"

#include "platform/dao/Database.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/PropertyCatalog.h"
#include "platform/dao/SchemaEdit.h"
#include "platform/dao/SchemaWriter.h"
#include "platform/dao/SqliteFailure.h"

namespace dao {

namespace {
const QString Source = QStringLiteral("DAO.Field");
}

FieldDef::FieldDef(QString name, int type, int size) : name_(std::move(name)) {
    info_.Type = type > 0 ? type : int(dbText);
    // Text and Binary keep the given size, or 50 when only a type was given, or 0 when neither
    // was. For example, FieldDef("A") is Text of size 0, while FieldDef("A", dbText) is Text of
    // size 50. Other types take their fixed size.
    info_.Size = info_.Type == dbText || info_.Type == dbBinary ? (size > 0 ? size : (type > 0 ? 50 : 0))
                                                                 : ColumnType::FixedSize(info_.Type);
    // A field made by DAO refuses the empty text until told otherwise.
    info_.AllowZeroLength = false;
}

void FieldDef::CheckNotStored() const {
    if (db_)
        Raise(3219, Source);
}

void FieldDef::SetName(const QString& name) {
    CheckNotStored();
    name_ = name;
}

void FieldDef::SetType(int type) {
    CheckNotStored();
    info_.Type = type;
    // Text and Binary keep the size set so far; any other type resets to its fixed size.
    if (type != dbText && type != dbBinary)
        info_.Size = ColumnType::FixedSize(type);
}

void FieldDef::SetSize(int size) {
    CheckNotStored();
    info_.Size = size;
}

int FieldDef::Attributes() const {
    // Unbound, the attributes come back as last set. Bound, they are derived from the column:
    // variable or fixed by type, plus AutoNumber, plus updatable.
    if (!db_)
        return rawAttributes_;
    const bool variable = info_.Type == dbText || info_.Type == dbMemo || info_.Type == dbBinary ||
                          info_.Type == dbLongBinary;
    return (variable ? int(dbVariableField) : int(dbFixedField)) | (info_.AutoNumber ? int(dbAutoIncrField) : 0) |
           int(dbUpdatableField);
}

void FieldDef::SetAttributes(int attributes) {
    CheckNotStored();
    rawAttributes_ = attributes;
    // Only the AutoNumber bit reaches the column info; the other bits are kept raw.
    info_.AutoNumber = (attributes & dbAutoIncrField) != 0;
}

void FieldDef::SetRequired(bool required) {
    const bool before = info_.Required;
    // The new value is applied first so that Store writes it; a failing write puts the old value
    // back before rethrowing.
    info_.Required = required;
    try {
        Store();
    } catch (...) {
        info_.Required = before;
        throw;
    }
}

void FieldDef::SetAllowZeroLength(bool allow) {
    const bool before = info_.AllowZeroLength;
    info_.AllowZeroLength = allow;
    try {
        Store();
    } catch (...) {
        info_.AllowZeroLength = before;
        throw;
    }
}

void FieldDef::SetDefaultValue(const QVariant& text) {
    const QVariant before = default_;
    // Any non-null default is kept as its text form.
    default_ = text.isNull() ? QVariant() : QVariant(text.toString());
    try {
        Store();
    } catch (...) {
        default_ = before;
        throw;
    }
}

void FieldDef::SetValidationRule(const QString& rule) {
    validationRule_ = rule;
    StoreValidation(QStringLiteral("ValidationRule"), rule);
}

void FieldDef::SetValidationText(const QString& text) {
    validationText_ = text;
    StoreValidation(QStringLiteral("ValidationText"), text);
}

void FieldDef::Store() {
    // An unbound field changes only in memory.
    if (!db_)
        return;
    SchemaEdit(*db_, Source, [&](sqlite3* h) { SchemaWriter::UpdateColumn(h, table_, name_, info_, default_); });
}

void FieldDef::StoreValidation(const QString& name, const QString& value) {
    if (!db_)
        return;
    SchemaEdit(*db_, Source, [&](sqlite3* h) {
        // An empty rule or text removes the catalog entry instead of storing an empty one.
        if (value.isEmpty())
            PropertyCatalog::Remove(h, table_, name_, name);
        else
            PropertyCatalog::Write(h, table_, name_, {name, int(dbText), value});
    });
}

PropertyPtr FieldDef::CreateProperty(const QString& name, int type, const QVariant& value) const {
    auto p = std::make_shared<Property>(name, type, QVariant());
    p->SetValue(value);
    return p;
}

void FieldDef::Load(const ColumnInfo& info, const QVariant& defaultValue, int ordinal, const QString& rule,
                    const QString& text) {
    info_ = info;
    default_ = defaultValue;
    ordinal_ = ordinal;
    validationRule_ = rule;
    validationText_ = text;
}

void FieldDef::Bind(Database* db, const QString& table) {
    db_ = db;
    table_ = table;
    // Captures db, table and the column name by value, so the properties can write back without
    // referring to this FieldDef.
    const auto storeProperty = [db, table, column = name_](const Property& p) {
        SchemaEdit(*db, QStringLiteral("DAO.Property"),
                   [&](sqlite3* h) { PropertyCatalog::Write(h, table, column, {p.Name(), p.Type(), p.Value()}); });
    };
    QList<PropertyPtr> loaded;
    for (const PropertyCatalog::Entry& e : PropertyCatalog::Read(db->Handle(), table, name_)) {
        // Validation texts live in their own members, not in the property list.
        if (e.Name == u"ValidationRule" || e.Name == u"ValidationText")
            continue;
        auto p = std::make_shared<Property>(e.Name, e.Type, e.Value);
        p->Bind(storeProperty);
        loaded << p;
    }
    // Properties appended before the field was stored go with it.
    for (const PropertyPtr& p : properties_) {
        storeProperty(*p);
        p->Bind(storeProperty);
        loaded << p;
    }
    // The list becomes the catalog entries followed by the properties appended earlier.
    properties_.Reset(loaded);
    // From now on, appending a property writes and binds it. Deleting one removes its catalog row.
    // Refreshing reloads the list from the catalog, again leaving out the validation texts.
    properties_.SetHooks(
        [storeProperty](const PropertyPtr& p) {
            storeProperty(*p);
            p->Bind(storeProperty);
        },
        [db, table, column = name_](const PropertyPtr& p) {
            SchemaEdit(*db, QStringLiteral("DAO.Property"), [&](sqlite3* h) { PropertyCatalog::Remove(h, table, column, p->Name()); });
        },
        [db, table, column = name_, storeProperty]() {
            QList<PropertyPtr> fresh;
            for (const PropertyCatalog::Entry& e : PropertyCatalog::Read(db->Handle(), table, column)) {
                if (e.Name == u"ValidationRule" || e.Name == u"ValidationText")
                    continue;
                auto p = std::make_shared<Property>(e.Name, e.Type, e.Value);
                p->Bind(storeProperty);
                fresh << p;
            }
            return fresh;
        });
}

} // namespace dao
