/*
 * A relation being built, or one read back from the catalog: setters work only until it is stored,
 * and its fields collection is turned into the paired name lists of RelationInfo and back.
 */
#include "platform/dao/Relation.h"

namespace dao {

namespace {
const QString Source = QStringLiteral("DAO.Relation");
}

Relation::Relation(QString name, QString table, QString foreignTable, int attributes) {
    info_.Name = std::move(name);
    info_.Table = std::move(table);
    info_.ForeignTable = std::move(foreignTable);
    info_.Attributes = attributes;
}

void Relation::CheckNotStored() const {
    if (stored_)
        Raise(3219, Source);
}

void Relation::SetName(const QString& name) {
    CheckNotStored();
    info_.Name = name;
}
void Relation::SetTable(const QString& table) {
    CheckNotStored();
    info_.Table = table;
}
void Relation::SetForeignTable(const QString& table) {
    CheckNotStored();
    info_.ForeignTable = table;
}
void Relation::SetAttributes(int attributes) {
    CheckNotStored();
    info_.Attributes = attributes;
}

FieldDefPtr Relation::CreateField(const QString& name) const { return std::make_shared<FieldDef>(name); }

RelationInfo Relation::Info() const {
    RelationInfo info = info_;
    // The lists are built from the fields collection alone, so whatever info_ held in them is
    // never returned.
    info.Fields.clear();
    info.ForeignFields.clear();
    for (const FieldDefPtr& f : fields_) {
        info.Fields << f->Name();
        info.ForeignFields << f->ForeignName();
    }
    return info;
}

std::shared_ptr<Relation> Relation::FromInfo(const RelationInfo& info) {
    auto r = std::make_shared<Relation>(info.Name, info.Table, info.ForeignTable, info.Attributes);
    QList<FieldDefPtr> fields;
    for (int i = 0; i < info.Fields.size(); ++i) {
        auto f = std::make_shared<FieldDef>(info.Fields[i]);
        // A foreign list shorter than Fields gives an empty foreign name instead of failing.
        f->SetForeignName(info.ForeignFields.value(i));
        fields << f;
    }
    r->fields_.Reset(fields);
    // Read from the catalog, so fixed at once: every setter then raises 3219.
    r->stored_ = true;
    return r;
}

} // namespace dao
