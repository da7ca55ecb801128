#pragma once

#include "platform/dao/RelationInfo.h"

struct sqlite3;

namespace dao {

// Referential integrity of one relation as triggers named "__dao_r_<relation>.<rule>":
// a child row must find its parent (3201); a parent with children can be neither deleted nor
// have its key changed (3200) unless the relation cascades (attribute 4096 deletes, 256 updates).
class RelationRules {
public:
    static void Create(sqlite3* db, const RelationInfo& relation);
    static void Drop(sqlite3* db, const QString& relationName);
    // True when a row of the foreign table names a parent that does not exist.
    static bool HasOrphans(sqlite3* db, const RelationInfo& relation);
};

} // namespace dao
