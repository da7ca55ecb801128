#pragma once

#include <QString>

struct sqlite3;

namespace dao::jet {

// Translates one Jet SQL statement into SQLite SQL. A construct that cannot be translated
// throws DaoError naming it; text is never passed on half-translated.
QString Translate(const QString& jetSql);

// Registers on a connection what translated SQL relies on: Jet's functions, the Polish
// case-insensitive collation "JETTEXT" and Jet's LIKE.
void RegisterFunctions(sqlite3* db);

} // namespace dao::jet
