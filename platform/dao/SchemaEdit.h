#pragma once

#include <QString>
#include <functional>

struct sqlite3;

namespace dao {

class Database;

// Runs one schema change on the database as a whole: open recordsets finish reading first, and
// the change is undone entirely when it fails (a savepoint inside the caller's transaction).
void SchemaEdit(Database& db, const QString& source, const std::function<void(sqlite3*)>& change);

} // namespace dao
