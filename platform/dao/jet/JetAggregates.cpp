/*
 * Jet's First and Last aggregates for SQLite: each step keeps a copy of one row's value in the
 * group's aggregate context, and the final call returns that copy.
 */
#include "platform/dao/jet/JetRegister.h"

namespace dao::jet {

namespace {

// First and Last: the value of the first or last row of the group, Null included.
struct Kept {
    sqlite3_value* value;
    bool set;
};

template <bool Last>
void Step(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // SQLite zeroes this memory on first allocation, so set starts false and value null.
    auto* k = static_cast<Kept*>(sqlite3_aggregate_context(ctx, sizeof(Kept)));
    if (!k)
        return sqlite3_result_error_nomem(ctx);
    if (k->set && !Last)
        return;
    sqlite3_value_free(k->value);
    // The value is copied because argv values are valid only during this call.
    k->value = sqlite3_value_dup(argv[0]);
    k->set = true;
}

void Final(sqlite3_context* ctx) {
    auto* k = static_cast<Kept*>(sqlite3_aggregate_context(ctx, 0));
    // With no rows the context was never allocated, and the result is Null.
    if (!k || !k->value)
        return sqlite3_result_null(ctx);
    sqlite3_result_value(ctx, k->value);
    sqlite3_value_free(k->value);
    k->value = nullptr;
}

} // namespace

void RegisterAggregates(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(db, "jet_first", 1, flags, nullptr, nullptr, Step<false>, Final, nullptr);
    sqlite3_create_function_v2(db, "jet_last", 1, flags, nullptr, nullptr, Step<true>, Final, nullptr);
}

} // namespace dao::jet
