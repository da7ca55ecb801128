/*
 * Jet's conversion and arithmetic functions, registered as SQLite scalar functions. Each reads its
 * arguments through JetValue and reports Jet errors through JetValue's helpers: type mismatch,
 * overflow, invalid procedure call and invalid use of null. Most return null for a null argument;
 * the C conversions and Val raise an error instead. Rounding is half-even wherever whole numbers
 * or fixed places are produced.
 */
#include "platform/dao/jet/JetDate.h"
#include "platform/dao/jet/JetRegister.h"
#include "platform/dao/jet/JetValue.h"

#include <cmath>

namespace dao::jet {

namespace {

using V = JetValue;

// Val: the leading number of a text, blanks anywhere ignored, "." as the decimal sign.
void Val(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Unlike most functions here, a null argument raises the invalid-use-of-null error.
    if (V::IsNull(argv[0]))
        return V::InvalidNull(ctx);
    // A value that is already numeric is returned unchanged.
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT)
        return sqlite3_result_value(ctx, argv[0]);
    QString s = V::Text(argv[0]);
    // Blanks are removed first, so "1 2.5" reads as 12.5.
    s.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    // Scans the longest leading number: sign, digits, fraction, then an exponent only when a digit
    // follows it. For example, "12abc" gives 12, "1e" gives 1, and "abc" gives 0 because the empty
    // prefix fails to parse.
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        ++i;
    while (i < s.size() && s[i].isDigit())
        ++i;
    if (i < s.size() && s[i] == QLatin1Char('.'))
        for (++i; i < s.size() && s[i].isDigit(); ++i) {}
    if (i < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        qsizetype k = i + 1;
        if (k < s.size() && (s[k] == QLatin1Char('-') || s[k] == QLatin1Char('+')))
            ++k;
        if (k < s.size() && s[k].isDigit()) {
            for (i = k; i < s.size() && s[i].isDigit(); ++i) {}
        }
    }
    bool ok = false;
    const double d = s.left(i).toDouble(&ok);
    V::ResultNumber(ctx, ok ? d : 0.0);
}

// Null raises an error. Numbers pass through. Text 19 characters long with '-' at position 4 is
// parsed as a date and turned into its serial day number. Callers must stop on nullopt, because
// the error result is already set.
std::optional<double> Convertible(sqlite3_context* ctx, sqlite3_value* v) {
    if (V::IsNull(v)) {
        V::InvalidNull(ctx);
        return std::nullopt;
    }
    auto d = V::Number(v);
    // A date converts to its day number, as Jet's CDbl, CLng and CInt do.
    if (!d && sqlite3_value_type(v) == SQLITE_TEXT) {
        const QString text = V::Text(v);
        const auto date = text.size() == 19 && text[4] == u'-' ? JetDate::Parse(text) : std::nullopt;
        if (date)
            d = JetDate::ToSerial(*date);
    }
    if (!d)
        V::TypeMismatch(ctx);
    return d;
}

void WholeIn(sqlite3_context* ctx, sqlite3_value* v, double lo, double hi) {
    auto d = Convertible(ctx, v);
    if (!d)
        return;
    // Rounds half-even before the range check: 2.5 becomes 2, and 32767.5 becomes 32768, which
    // overflows CInt.
    const double r = V::RoundHalfEven(*d);
    if (r < lo || r > hi)
        return V::Overflow(ctx);
    sqlite3_result_int64(ctx, sqlite3_int64(r));
}

void CLng(sqlite3_context* ctx, int, sqlite3_value** argv) { WholeIn(ctx, argv[0], -2147483648.0, 2147483647.0); }
void CInt(sqlite3_context* ctx, int, sqlite3_value** argv) { WholeIn(ctx, argv[0], -32768.0, 32767.0); }

void CDbl(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (auto d = Convertible(ctx, argv[0]))
        sqlite3_result_double(ctx, *d);
}

void CCur(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // The result is rounded to four decimal places.
    if (auto d = Convertible(ctx, argv[0]))
        sqlite3_result_double(ctx, V::RoundHalfEven(*d, 4));
}

// Shares the null and type checks for Int, Fix, Abs and Sgn; a null argument gives null.
template <double (*F)(double)>
void Unary(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (V::IsNull(argv[0]))
        return sqlite3_result_null(ctx);
    auto d = V::Number(argv[0]);
    if (!d)
        return V::TypeMismatch(ctx);
    V::ResultNumber(ctx, F(*d));
}

// Floor and Trunc differ only for negatives: Int(-2.5) gives -3, while Fix(-2.5) gives -2.
double Floor(double d) { return std::floor(d); }
double Trunc(double d) { return std::trunc(d); }
double Abs(double d) { return std::fabs(d); }
double Sgn(double d) { return d > 0 ? 1.0 : d < 0 ? -1.0 : 0.0; }

void Sqr(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (V::IsNull(argv[0]))
        return sqlite3_result_null(ctx);
    auto d = V::Number(argv[0]);
    if (!d)
        return V::TypeMismatch(ctx);
    if (*d < 0)
        return V::InvalidCall(ctx);
    sqlite3_result_double(ctx, std::sqrt(*d));
}

void Round(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (V::IsNull(argv[0]))
        return sqlite3_result_null(ctx);
    auto d = V::Number(argv[0]);
    // Without a second argument the value rounds to 0 places, so Round(2.5) gives 2. Negative
    // places are rejected, and fractional places are truncated by int().
    auto n = argc > 1 ? V::Number(argv[1]) : std::optional<double>(0.0);
    if (!d || !n)
        return V::TypeMismatch(ctx);
    if (*n < 0)
        return V::InvalidCall(ctx);
    V::ResultNumber(ctx, V::RoundHalfEven(*d, int(*n)));
}

// Str: a leading blank for a number that is not negative, "." as the decimal sign.
void Str(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (V::IsNull(argv[0]))
        return sqlite3_result_null(ctx);
    auto d = V::Number(argv[0]);
    if (!d)
        return V::TypeMismatch(ctx);
    // Commas from FormatNumber become '.', and a non-negative number gets a leading blank: 3 gives
    // " 3", while -3 gives "-3".
    QString s = V::FormatNumber(*d).replace(QLatin1Char(','), QLatin1Char('.'));
    V::ResultText(ctx, *d >= 0 ? QLatin1Char(' ') + s : s);
}

void IsNumeric(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // True is -1, as in Jet.
    sqlite3_result_int(ctx, !V::IsNull(argv[0]) && V::Number(argv[0]) ? -1 : 0);
}

// Mod and \ round both sides to whole numbers first, as Jet does.
bool WholePair(sqlite3_context* ctx, sqlite3_value** argv, qint64& a, qint64& b) {
    if (V::IsNull(argv[0]) || V::IsNull(argv[1])) {
        sqlite3_result_null(ctx);
        return false;
    }
    auto x = V::Number(argv[0]);
    auto y = V::Number(argv[1]);
    if (!x || !y) {
        V::TypeMismatch(ctx);
        return false;
    }
    // Both sides are rounded half-even to whole numbers before the zero check, so a divisor of 0.4
    // rounds to 0 and raises division by zero. The % operator truncates toward zero, so Mod(-7, 2)
    // gives -1.
    a = qint64(V::RoundHalfEven(*x));
    b = qint64(V::RoundHalfEven(*y));
    if (b == 0) {
        sqlite3_result_error(ctx, "11|Dzielenie przez zero.", -1);
        return false;
    }
    return true;
}

void Mod(sqlite3_context* ctx, int, sqlite3_value** argv) {
    qint64 a, b;
    if (WholePair(ctx, argv, a, b))
        sqlite3_result_int64(ctx, a % b);
}

void IntDiv(sqlite3_context* ctx, int, sqlite3_value** argv) {
    qint64 a, b;
    if (WholePair(ctx, argv, a, b))
        sqlite3_result_int64(ctx, a / b);
}

void Pow(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (V::IsNull(argv[0]) || V::IsNull(argv[1]))
        return sqlite3_result_null(ctx);
    auto x = V::Number(argv[0]);
    auto y = V::Number(argv[1]);
    if (!x || !y)
        return V::TypeMismatch(ctx);
    V::ResultNumber(ctx, std::pow(*x, *y));
}

} // namespace

// Every function takes a fixed argument count except jet_round, which takes one or two and checks
// the count itself.
void RegisterNumberFunctions(sqlite3* db) {
    RegisterScalar(db, "jet_val", 1, Val);
    RegisterScalar(db, "jet_clng", 1, CLng);
    RegisterScalar(db, "jet_cint", 1, CInt);
    RegisterScalar(db, "jet_cdbl", 1, CDbl);
    RegisterScalar(db, "jet_ccur", 1, CCur);
    RegisterScalar(db, "jet_int", 1, Unary<Floor>);
    RegisterScalar(db, "jet_fix", 1, Unary<Trunc>);
    RegisterScalar(db, "jet_abs", 1, Unary<Abs>);
    RegisterScalar(db, "jet_sgn", 1, Unary<Sgn>);
    RegisterScalar(db, "jet_sqr", 1, Sqr);
    RegisterScalar(db, "jet_round", -1, Round);
    RegisterScalar(db, "jet_str", 1, Str);
    RegisterScalar(db, "jet_isnumeric", 1, IsNumeric);
    RegisterScalar(db, "jet_mod", 2, Mod);
    RegisterScalar(db, "jet_idiv", 2, IntDiv);
    RegisterScalar(db, "jet_pow", 2, Pow);
}

} // namespace dao::jet
