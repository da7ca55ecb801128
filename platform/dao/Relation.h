#pragma once

#include "platform/dao/Collection.h"
#include "platform/dao/FieldDef.h"
#include "platform/dao/RelationInfo.h"

#include <memory>

namespace dao {

// A relation between a primary table (Table) and a foreign table. Each field names a column of
// the primary table; its ForeignName the matching column of the foreign table. Attributes are
// DAO's bits (256 cascade updates, 4096 cascade deletes). Fixed once appended (3219).
class Relation {
public:
    Relation(QString name = QString(), QString table = QString(), QString foreignTable = QString(), int attributes = 0);

    QString Name() const { return info_.Name; }
    void SetName(const QString& name);
    QString Table() const { return info_.Table; }
    void SetTable(const QString& table);
    QString ForeignTable() const { return info_.ForeignTable; }
    void SetForeignTable(const QString& table);
    int Attributes() const { return info_.Attributes; }
    void SetAttributes(int attributes);

    Collection<FieldDef>& Fields() { return fields_; }
    FieldDefPtr CreateField(const QString& name) const;

    // Within the layer.
    RelationInfo Info() const;
    static std::shared_ptr<Relation> FromInfo(const RelationInfo& info);
    void MarkStored() { stored_ = true; }

private:
    void CheckNotStored() const;

    RelationInfo info_;
    Collection<FieldDef> fields_{QStringLiteral("DAO.Relation")};
    bool stored_ = false;
};

using RelationPtr = std::shared_ptr<Relation>;
using Relations = Collection<Relation>;

} // namespace dao
