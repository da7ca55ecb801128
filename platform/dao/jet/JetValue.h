#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <sqlite3.h>
#include <string>

namespace dao::jet {

// Conversions between SQLite values and Jet's value rules, shared by the registered functions.
class JetValue {
public:
    static bool IsNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }
    // Text as Jet converts a value (numbers as CStr does: Polish decimal comma).
    static QString Text(sqlite3_value* v);
    // Appends the same text as UTF-8 (the fast path of &).
    static void AppendUtf8(std::string& out, sqlite3_value* v);
    // A number from a number or a text that reads as one ("12,5" or "12.5"); nothing otherwise.
    static std::optional<double> Number(sqlite3_value* v);
    static std::optional<double> ParseNumber(const QString& text);
    // A date from its stored text or a day number; nothing otherwise.
    static std::optional<QDateTime> Date(sqlite3_value* v);
    static QString FormatNumber(double d);
    // Round half to even, as Jet's conversions and Round do.
    static double RoundHalfEven(double x, int decimals = 0);

    static void ResultText(sqlite3_context* ctx, const QString& text);
    static void ResultDate(sqlite3_context* ctx, const QDateTime& value);
    static void ResultNumber(sqlite3_context* ctx, double d); // integer when whole
    static void TypeMismatch(sqlite3_context* ctx);
    static void InvalidNull(sqlite3_context* ctx);
    static void InvalidCall(sqlite3_context* ctx);
    static void Overflow(sqlite3_context* ctx);
};

} // namespace dao::jet
