/*
 * Runs change inside a WriteScope that commits only if change returns. On a SqliteDatabase,
 * CheckOpen and Touch run first.
 */
#include "platform/dao/SchemaEdit.h"

#include "platform/dao/SqliteDatabase.h"
#include "platform/dao/WriteScope.h"

namespace dao {

void SchemaEdit(Database& db, const QString& source, const std::function<void(sqlite3*)>& change) {
    if (auto* sqlite = dynamic_cast<SqliteDatabase*>(&db)) {
        sqlite->CheckOpen(source);
        sqlite->Touch();
    }
    WriteScope scope(db.Handle(), source);
    change(db.Handle());
    scope.Commit();
}

} // namespace dao
