/*
 * Replaces SQLite's LIKE with Jet's wildcard matching through JetLikePattern. It also adds the
 * JETTEXT collation, which orders text with JetText::Compare.
 */
#include "platform/dao/jet/JetLikePattern.h"
#include "platform/dao/jet/JetRegister.h"
#include "platform/dao/jet/JetText.h"

namespace dao::jet {

namespace {

// Called by SQLite when it discards a cached pattern.
void DeletePattern(void* p) { delete static_cast<JetLikePattern*>(p); }

// like(pattern, value): what SQLite calls for "value LIKE pattern". The compiled pattern is
// kept with the statement while the pattern argument stays the same.
void Like(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    // The pattern compiled for an earlier row is reused while the pattern argument stays the same.
    // SQLite drops it when the argument changes.
    auto* pattern = static_cast<JetLikePattern*>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
        auto compiled = new JetLikePattern;
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        if (!compiled->Compile(std::string_view(p, size_t(sqlite3_value_bytes(argv[0]))))) {
            delete compiled;
            // An unclosed bracket fails to compile and becomes an SQL error. The number before '|'
            // is part of the error text.
            return sqlite3_result_error(ctx, "93|Nieprawidłowy ciąg wzorca.", -1);
        }
        // SQLite takes ownership of the pattern here, and it may free the pattern at once if it
        // cannot store it. The pattern is therefore read back, and a null result is reported as
        // out of memory.
        sqlite3_set_auxdata(ctx, 0, compiled, DeletePattern);
        pattern = static_cast<JetLikePattern*>(sqlite3_get_auxdata(ctx, 0));
        if (!pattern)
            return sqlite3_result_error_nomem(ctx);
    }
    const auto* v = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    // The lengths come from sqlite3_value_bytes, so matching does not depend on a terminating NUL.
    sqlite3_result_int(ctx, pattern->Matches(std::string_view(v, size_t(sqlite3_value_bytes(argv[1])))) ? 1 : 0);
}

// Compares by the byte lengths SQLite passes in; the two texts are not NUL-terminated.
int Collate(void*, int lenA, const void* a, int lenB, const void* b) {
    return JetText::Compare(static_cast<const char*>(a), size_t(lenA), static_cast<const char*>(b), size_t(lenB));
}

} // namespace

void RegisterLikeAndCollation(sqlite3* db) {
    RegisterScalar(db, "like", 2, Like);
    sqlite3_create_collation_v2(db, "JETTEXT", SQLITE_UTF8, nullptr, Collate, nullptr);
}

} // namespace dao::jet
