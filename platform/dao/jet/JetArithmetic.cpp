/*
 * Jet's + and - for SQL, registered as jet_add and jet_sub. Stored date texts take part as day
 * numbers, and + joins two texts that are not both numeric. Two integers stay exact unless the
 * result overflows; every other case goes through doubles.
 */
#include "platform/dao/jet/JetDate.h"
#include "platform/dao/jet/JetRegister.h"
#include "platform/dao/jet/JetValue.h"

namespace dao::jet {

namespace {

using V = JetValue;

// A date as the layer stores it: "YYYY-MM-DD HH:MM:SS".
std::optional<double> StoredDate(sqlite3_value* v) {
    // Only the exact 19-byte stored shape counts, so "1/2/2024" stays plain text here.
    if (sqlite3_value_type(v) != SQLITE_TEXT || sqlite3_value_bytes(v) != 19)
        return std::nullopt;
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    if (text[4] != '-' || text[7] != '-' || text[10] != ' ')
        return std::nullopt;
    const auto date = JetDate::Parse(QString::fromLatin1(text, 19));
    return date ? std::optional<double>(JetDate::ToSerial(*date)) : std::nullopt;
}

void Sum(sqlite3_context* ctx, sqlite3_value* a, sqlite3_value* b, int sign) {
    if (V::IsNull(a) || V::IsNull(b))
        return sqlite3_result_null(ctx);
    const auto da = StoredDate(a);
    const auto db = StoredDate(b);
    // The other side must read as a number of days: "2024-01-01 12:00:00" + 1.5 adds 1.5 to the
    // serial and gives 2024-01-03 00:00:00.
    if (da || db) {
        const auto x = da ? da : V::Number(a);
        const auto y = db ? db : V::Number(b);
        if (!x || !y)
            return V::TypeMismatch(ctx);
        const double result = *x + sign * *y;
        // date - date is a number of days; a date moved by days stays a date.
        if (da && db && sign < 0)
            return V::ResultNumber(ctx, result);
        return V::ResultDate(ctx, JetDate::FromSerial(result));
    }
    // Two texts that both read as numbers, such as "1" and "2", skip joining and are added as
    // numbers below.
    if (sign > 0 && sqlite3_value_type(a) == SQLITE_TEXT && sqlite3_value_type(b) == SQLITE_TEXT &&
        !(V::Number(a) && V::Number(b))) {
        // Jet's + joins two texts.
        return V::ResultText(ctx, V::Text(a) + V::Text(b));
    }
    if (sqlite3_value_type(a) == SQLITE_INTEGER && sqlite3_value_type(b) == SQLITE_INTEGER) {
        sqlite3_int64 r = 0;
        const sqlite3_int64 x = sqlite3_value_int64(a);
        const sqlite3_int64 y = sqlite3_value_int64(b);
        // On overflow, such as the largest int64 plus 1, the result falls through to a double.
        if (!(sign > 0 ? __builtin_add_overflow(x, y, &r) : __builtin_sub_overflow(x, y, &r)))
            return sqlite3_result_int64(ctx, r);
    }
    const auto x = V::Number(a);
    const auto y = V::Number(b);
    if (!x || !y)
        return V::TypeMismatch(ctx);
    sqlite3_result_double(ctx, *x + sign * *y);
}

void Add(sqlite3_context* ctx, int, sqlite3_value** argv) { Sum(ctx, argv[0], argv[1], 1); }
void Subtract(sqlite3_context* ctx, int, sqlite3_value** argv) { Sum(ctx, argv[0], argv[1], -1); }

} // namespace

void RegisterArithmetic(sqlite3* db) {
    RegisterScalar(db, "jet_add", 2, Add);
    RegisterScalar(db, "jet_sub", 2, Subtract);
}

} // namespace dao::jet
