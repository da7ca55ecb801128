#pragma once

#include "platform/dao/ColumnType.h"
#include "platform/dao/Properties.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace dao {

class Database;

// A field of a table, index or relation definition (DAO's Field outside a recordset). A field of
// a stored table writes Required, AllowZeroLength, DefaultValue and the validation texts through;
// its name, type and size are fixed once appended (3219). In an index, Attributes 1 means descending;
// in a relation, ForeignName is the matching column of the foreign table.
class FieldDef {
public:
    FieldDef(QString name, int type = 0, int size = 0);

    QString Name() const { return name_; }
    void SetName(const QString& name);
    int Type() const { return info_.Type; }
    void SetType(int type);
    int Size() const { return info_.Size; }
    void SetSize(int size);
    int Attributes() const;
    void SetAttributes(int attributes);
    bool Required() const { return info_.Required; }
    void SetRequired(bool required);
    bool AllowZeroLength() const { return info_.AllowZeroLength; }
    void SetAllowZeroLength(bool allow);
    // The stored text, e.g. "now()", "0" or ""; null when none was ever set.
    QVariant DefaultValue() const { return default_; }
    void SetDefaultValue(const QVariant& text);
    int OrdinalPosition() const { return ordinal_; }
    void SetOrdinalPosition(int position) { ordinal_ = position; }
    QString ValidationRule() const { return validationRule_; }
    void SetValidationRule(const QString& rule);
    QString ValidationText() const { return validationText_; }
    void SetValidationText(const QString& text);
    QString ForeignName() const { return foreignName_; }
    void SetForeignName(const QString& name) { foreignName_ = name; }

    dao::Properties& Properties() { return properties_; }
    PropertyPtr CreateProperty(const QString& name, int type, const QVariant& value) const;

    // Within the layer: what the column is, and binding to a stored table's column.
    const ColumnInfo& Info() const { return info_; }
    void Bind(Database* db, const QString& table);
    bool IsStored() const { return db_ != nullptr; }
    // Loads the stored state without writing it back.
    void Load(const ColumnInfo& info, const QVariant& defaultValue, int ordinal, const QString& rule, const QString& text);

private:
    void CheckNotStored() const;
    void Store();
    void StoreValidation(const QString& name, const QString& value);

    QString name_;
    ColumnInfo info_;
    int rawAttributes_ = 0;
    QVariant default_;
    int ordinal_ = 0;
    QString validationRule_;
    QString validationText_;
    QString foreignName_;
    dao::Properties properties_{QStringLiteral("DAO.Field"), 3270};
    Database* db_ = nullptr;
    QString table_;
};

using FieldDefPtr = std::shared_ptr<FieldDef>;

} // namespace dao
