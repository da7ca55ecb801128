/*
 * Wraps writes in a transaction or savepoint that the destructor undoes unless Commit ran.
 * BeforeWrite runs before the autocommit check so that a pending workspace transaction already
 * counts as open.
 */
#include "platform/dao/WriteScope.h"

#include "platform/dao/SqliteDatabase.h"
#include "platform/dao/SqliteStatement.h"

#include <sqlite3.h>

namespace dao {

WriteScope::WriteScope(sqlite3* db, const QString& source) : db_(db), source_(source) {
    SqliteDatabase::BeforeWrite(db);
    own_ = sqlite3_get_autocommit(db) != 0;
    ExecSql(db, own_ ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT dao_write"), source);
}

WriteScope::~WriteScope() {
    if (done_)
        return;
    // ROLLBACK TO keeps the outer transaction alive; RELEASE then drops the savepoint.
    if (own_)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    else
        sqlite3_exec(db_, "ROLLBACK TO dao_write; RELEASE dao_write", nullptr, nullptr, nullptr);
}

void WriteScope::Commit() {
    ExecSql(db_, own_ ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE dao_write"), source_);
    done_ = true;
}

} // namespace dao
