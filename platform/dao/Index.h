#pragma once

#include "platform/dao/Collection.h"
#include "platform/dao/FieldDef.h"
#include "platform/dao/IndexInfo.h"

#include <memory>

namespace dao {

// An index of a table definition. Fields are added before the index is appended (a field's
// Attributes 1 makes it descending); once appended its settings are fixed (3219).
class Index {
public:
    explicit Index(QString name = QString());

    QString Name() const { return name_; }
    void SetName(const QString& name);
    bool Primary() const { return info_.Primary; }
    void SetPrimary(bool value);
    bool Unique() const { return info_.Unique; }
    void SetUnique(bool value);
    bool IgnoreNulls() const { return info_.IgnoreNulls; }
    void SetIgnoreNulls(bool value);
    bool Required() const { return info_.Required; }
    void SetRequired(bool value);
    bool Clustered() const { return info_.Clustered; }
    void SetClustered(bool value);
    bool Foreign() const { return info_.Foreign; }

    Collection<FieldDef>& Fields() { return fields_; }
    FieldDefPtr CreateField(const QString& name) const;

    // Within the layer.
    IndexInfo Info() const;
    static std::shared_ptr<Index> FromInfo(const IndexInfo& info);
    void MarkStored() { stored_ = true; }

private:
    void CheckNotStored() const;

    QString name_;
    IndexInfo info_;
    Collection<FieldDef> fields_{QStringLiteral("DAO.Index")};
    bool stored_ = false;
};

using IndexPtr = std::shared_ptr<Index>;
using Indexes = Collection<Index>;

} // namespace dao
