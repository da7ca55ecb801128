/*
 * A stored query (bound to a database) keeps its name fixed, writes a new SQL through
 * StoredQueries before keeping it locally, and is the only kind that can run.
 */
#include "platform/dao/QueryDef.h"

#include "platform/dao/Database.h"
#include "platform/dao/StoredQueries.h"

namespace dao {

void QueryDef::SetName(const QString& name) {
    if (db_)
        Raise(3219, QStringLiteral("DAO.QueryDef"));
    name_ = name;
}

void QueryDef::SetSQL(const QString& sql) {
    if (db_)
        StoredQueries::Replace(*db_, name_, sql);
    sql_ = sql;
}

void QueryDef::Execute(int options) {
    if (!db_)
        Raise(3219, QStringLiteral("DAO.QueryDef"));
    db_->Execute(sql_, options);
}

} // namespace dao
