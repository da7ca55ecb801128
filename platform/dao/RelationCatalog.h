#pragma once

#include "platform/dao/RelationInfo.h"

#include <QList>
#include <optional>

struct sqlite3;

namespace dao {

// Relations as the catalog keeps them (__dao_relations), in the order they were made.
class RelationCatalog {
public:
    static QList<RelationInfo> Read(sqlite3* db);
    static std::optional<RelationInfo> Find(sqlite3* db, const QString& name);
    static void Write(sqlite3* db, const RelationInfo& relation);
    static void Remove(sqlite3* db, const QString& name);
};

} // namespace dao
