#pragma once

#include <QString>

struct sqlite3;

namespace dao {

// Turns SQLite failures into DaoError with Jet numbers and Polish descriptions.
//
// A trigger or a registered function may choose the Jet number itself: a message of the form
// "3201|description" (RAISE(ABORT, '3201|…') or sqlite3_result_error) becomes error 3201 with that description.

// The engine's description of a Jet error; %1 is filled with arg.
QString JetDescription(int number, const QString& arg = QString());

[[noreturn]] void Raise(int number, const QString& source, const QString& arg = QString());
// The lock time-out: two entries, both 1222, so that a rule reading either the first or the second entry sees it.
[[noreturn]] void RaiseLockTimeout(const QString& source);
// A failed SQLite call on db with result code rc (extended codes are read from db).
[[noreturn]] void RaiseSqlite(sqlite3* db, int rc, const QString& source);
// The same for an extended result code and SQLite's message; file names the database where one is told.
[[noreturn]] void RaiseSqliteCode(int code, const QString& message, const QString& source,
                                  const QString& file = QString());

// The Jet number SQLite's result would give (0 when it is not an error).
int JetNumberFor(int extendedCode, const QString& message);

} // namespace dao
