#pragma once

#include <sqlite3.h>

namespace dao::jet {

using JetScalar = void (*)(sqlite3_context*, int, sqlite3_value**);

// Registers one scalar function; nArg -1 takes any number (the function checks).
inline void RegisterScalar(sqlite3* db, const char* name, int nArg, JetScalar f, bool deterministic = true) {
    const int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | (deterministic ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(db, name, nArg, flags, nullptr, f, nullptr, nullptr, nullptr);
}

// The groups of Jet functions, each in its own file.
void RegisterTextFunctions(sqlite3* db);
void RegisterNumberFunctions(sqlite3* db);
void RegisterArithmetic(sqlite3* db);
void RegisterNamedColumns(sqlite3* db);
void RegisterDateFunctions(sqlite3* db);
void RegisterFormatFunction(sqlite3* db);
void RegisterAggregates(sqlite3* db);
void RegisterLikeAndCollation(sqlite3* db);

} // namespace dao::jet
