#pragma once

#include "platform/dao/Collection.h"

#include <QString>
#include <memory>

namespace dao {

class Database;

// A stored query. SQL is the Jet text exactly as it was stored, blanks included; setting it on a
// stored query replaces the text. The text may name tables and queries that do not exist yet:
// it is checked when the query runs.
class QueryDef {
public:
    QueryDef(QString name = QString(), QString sql = QString()) : name_(std::move(name)), sql_(std::move(sql)) {}

    QString Name() const { return name_; }
    void SetName(const QString& name);
    QString SQL() const { return sql_; }
    void SetSQL(const QString& sql);
    // Runs an action query (fail-on-error with dbFailOnError).
    void Execute(int options = 0);

    // Within the layer.
    void Bind(Database* db) { db_ = db; }
    bool IsStored() const { return db_ != nullptr; }

private:
    QString name_;
    QString sql_;
    Database* db_ = nullptr;
};

using QueryDefPtr = std::shared_ptr<QueryDef>;
using QueryDefs = Collection<QueryDef>;

} // namespace dao
