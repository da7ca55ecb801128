/*
 * Maps each Jet function name to the SQLite function that serves it, with the range of argument
 * counts the translator accepts. Some Jet names share one SQLite function: cvdate uses jet_cdate
 * and csng uses jet_cdbl. The aggregates sum, avg, min, max and count map straight to SQLite's
 * built-in functions. Find searches the table by a case-insensitive linear scan.
 */
#include "platform/dao/jet/JetFunctionTable.h"

namespace dao::jet {

namespace {

// jetName must be lower case, because Find compares it with the lowered input exactly. minArgs and
// maxArgs are inclusive, so datediff takes 3 or 4 arguments. Each sqlName must be registered on
// the connection under that exact name; for example, jet_format is registered with any argument
// count.
const JetFunctionTable::Entry kEntries[] = {
    {"now", "jet_now", 0, 0},          {"date", "jet_date", 0, 0},
    {"time", "jet_time", 0, 0},        {"year", "jet_year", 1, 1},
    {"month", "jet_month", 1, 1},      {"day", "jet_day", 1, 1},
    {"hour", "jet_hour", 1, 1},        {"minute", "jet_minute", 1, 1},
    {"second", "jet_second", 1, 1},    {"weekday", "jet_weekday", 1, 2},
    {"dateadd", "jet_dateadd", 3, 3},  {"datediff", "jet_datediff", 3, 4},
    {"datepart", "jet_datepart", 2, 3}, {"dateserial", "jet_dateserial", 3, 3},
    {"timeserial", "jet_timeserial", 3, 3}, {"datevalue", "jet_datevalue", 1, 1},
    {"timevalue", "jet_timevalue", 1, 1}, {"cdate", "jet_cdate", 1, 1},
    {"cvdate", "jet_cdate", 1, 1},     {"format", "jet_format", 1, 2},
    {"left", "jet_left", 2, 2},        {"right", "jet_right", 2, 2},
    {"mid", "jet_mid", 2, 3},          {"trim", "jet_trim", 1, 1},
    {"ltrim", "jet_ltrim", 1, 1},      {"rtrim", "jet_rtrim", 1, 1},
    {"len", "jet_len", 1, 1},          {"ucase", "jet_ucase", 1, 1},
    {"lcase", "jet_lcase", 1, 1},      {"val", "jet_val", 1, 1},
    {"cstr", "jet_cstr", 1, 1},        {"clng", "jet_clng", 1, 1},
    {"cint", "jet_cint", 1, 1},        {"cdbl", "jet_cdbl", 1, 1},
    {"csng", "jet_cdbl", 1, 1},        {"ccur", "jet_ccur", 1, 1},
    {"int", "jet_int", 1, 1},          {"fix", "jet_fix", 1, 1},
    {"abs", "jet_abs", 1, 1},          {"sgn", "jet_sgn", 1, 1},
    {"sqr", "jet_sqr", 1, 1},          {"round", "jet_round", 1, 2},
    {"instr", "jet_instr", 2, 4},      {"replace", "jet_replace", 3, 6},
    {"str", "jet_str", 1, 1},          {"space", "jet_space", 1, 1},
    {"string", "jet_string", 2, 2},    {"chr", "jet_chr", 1, 1},
    {"chrw", "jet_chrw", 1, 1},        {"asc", "jet_asc", 1, 1},
    {"ascw", "jet_ascw", 1, 1},        {"isnumeric", "jet_isnumeric", 1, 1},
    {"isdate", "jet_isdate", 1, 1},    {"sum", "sum", 1, 1},
    {"avg", "avg", 1, 1},              {"min", "min", 1, 1},
    {"max", "max", 1, 1},              {"count", "count", 1, 1},
    {"first", "jet_first", 1, 1},      {"last", "jet_last", 1, 1},
};

} // namespace

// The input is lowered once and then compared entry by entry. The result points into a static
// array, so it stays valid for the whole program. If no entry matches, the result is null.
const JetFunctionTable::Entry* JetFunctionTable::Find(const QString& jetName) {
    const QString lower = jetName.toLower();
    for (const Entry& e : kEntries)
        if (lower == QLatin1String(e.jetName))
            return &e;
    return nullptr;
}

} // namespace dao::jet
