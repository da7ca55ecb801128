/*
 * Models an index definition whose settings can change only until it is stored. Info turns its
 * fields into catalog entries, with a "-" prefix for descending ones. FromInfo rebuilds an index
 * from such entries, already marked as stored.
 */
#include "platform/dao/Index.h"

namespace dao {

namespace {
const QString Source = QStringLiteral("DAO.Index");
// The Attributes bit a field uses to mark a descending column.
constexpr int Descending = 1;
} // namespace

Index::Index(QString name) : name_(std::move(name)) {}

void Index::CheckNotStored() const {
    if (stored_)
        Raise(3219, Source);
}

void Index::SetName(const QString& name) {
    CheckNotStored();
    name_ = name;
}
void Index::SetPrimary(bool value) {
    CheckNotStored();
    info_.Primary = value;
}
void Index::SetUnique(bool value) {
    CheckNotStored();
    info_.Unique = value;
}
void Index::SetIgnoreNulls(bool value) {
    CheckNotStored();
    info_.IgnoreNulls = value;
}
void Index::SetRequired(bool value) {
    CheckNotStored();
    info_.Required = value;
}
void Index::SetClustered(bool value) {
    CheckNotStored();
    info_.Clustered = value;
}

FieldDefPtr Index::CreateField(const QString& name) const { return std::make_shared<FieldDef>(name); }

IndexInfo Index::Info() const {
    IndexInfo info = info_;
    info.Name = name_;
    // The copied field list is dropped so that fields_ is the only source of fields; for example,
    // a descending field B becomes "-B".
    info.Fields.clear();
    for (const FieldDefPtr& f : fields_)
        info.Fields << ((f->Attributes() & Descending) ? QStringLiteral("-") : QString()) + f->Name();
    return info;
}

std::shared_ptr<Index> Index::FromInfo(const IndexInfo& info) {
    auto index = std::make_shared<Index>(info.Name);
    index->info_ = info;
    QList<FieldDefPtr> fields;
    for (const QString& entry : info.Fields) {
        auto f = std::make_shared<FieldDef>(IndexInfo::FieldName(entry));
        f->SetAttributes(IndexInfo::Descending(entry) ? Descending : 0);
        fields << f;
    }
    index->fields_.Reset(fields);
    index->stored_ = true;
    return index;
}

} // namespace dao
