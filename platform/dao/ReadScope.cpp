#include "platform/dao/ReadScope.h"

#include "platform/dao/Database.h"

#include <sqlite3.h>

namespace dao {

// BEGIN is deferred: the read lock is taken by the first read and kept to the end. A failure to
// begin leaves the reads to lock one by one, as they do without the scope.
ReadScope::ReadScope(Database& db) : db_(db) {
    sqlite3* handle = db_.Handle();
    own_ = handle && sqlite3_get_autocommit(handle) != 0 &&
           sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
}

ReadScope::~ReadScope() {
    sqlite3* handle = own_ ? db_.Handle() : nullptr;
    if (handle && sqlite3_get_autocommit(handle) == 0)
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
}

} // namespace dao
