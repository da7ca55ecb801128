/*
 * Converts SQLite values to and from the text, number and date forms the registered functions use,
 * and sets their results and errors. Text and FormatNumber write numbers with a decimal comma, and
 * ParseNumber and Number read either separator back. Date passes day numbers and stored text on to
 * JetDate.
 */
#include "platform/dao/jet/JetValue.h"

#include "platform/dao/jet/JetDate.h"

#include <cmath>

namespace dao::jet {

QString JetValue::FormatNumber(double d) {
    // Whole values below 1e15 in size print as plain integers, so 3.0 gives "3". Other values use
    // 15 significant digits with the point turned into a comma, so 2.5 gives "2,5" and 1e20 gives
    // "1e+20".
    if (d == std::trunc(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    QString s = QString::number(d, 'g', 15);
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString JetValue::Text(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return FormatNumber(sqlite3_value_double(v));
    case SQLITE_NULL:
        return QString();
    default:
        // Text and blobs are decoded as UTF-8, with the byte count taken from SQLite.
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    }
}

void JetValue::AppendUtf8(std::string& out, sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        out += Text(v).toStdString();
        return;
    default:
        // Text and blobs are appended as their raw bytes, without going through QString.
        out.append(reinterpret_cast<const char*>(sqlite3_value_text(v)), size_t(sqlite3_value_bytes(v)));
    }
}

std::optional<double> JetValue::ParseNumber(const QString& raw) {
    // An empty or all-blank text is not a number.
    QString text = raw.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

std::optional<double> JetValue::Number(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_TEXT:
        return ParseNumber(Text(v));
    // Null and blobs give nothing.
    default:
        return std::nullopt;
    }
}

std::optional<QDateTime> JetValue::Date(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        // Integers and reals both reach FromSerial as a double, so a fraction is kept.
        return JetDate::FromSerial(sqlite3_value_double(v));
    case SQLITE_TEXT:
        return JetDate::Parse(Text(v));
    default:
        return std::nullopt;
    }
}

// With no decimals, 2.5 gives 2 and 3.5 gives 4. With 2 decimals, 0.125 scales to 12.5 and gives
// 0.12.
double JetValue::RoundHalfEven(double x, int decimals) {
    const double p = std::pow(10.0, decimals);
    const double scaled = x * p;
    const double low = std::floor(scaled);
    const double diff = scaled - low;
    // The slack grows with the size of the scaled value. For 1.005 with 2 decimals, the scaled
    // value 100.49999999999999 counts as a tie, goes to the even 100, and gives 1.0.
    const double eps = 1e-9 * std::max(1.0, std::fabs(scaled));
    double r;
    if (std::fabs(diff - 0.5) < eps)
        r = std::fmod(low, 2.0) == 0.0 ? low : low + 1.0;
    else
        r = std::round(scaled);
    return r / p;
}

void JetValue::ResultText(sqlite3_context* ctx, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which matters because utf8 is freed when this
    // function returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void JetValue::ResultDate(sqlite3_context* ctx, const QDateTime& value) { ResultText(ctx, JetDate::ToStorage(value)); }

void JetValue::ResultNumber(sqlite3_context* ctx, double d) {
    // Whole values below 9e15 in size go back as SQLite integers, so 4.0 gives 4. Fractions and
    // larger values stay reals.
    if (d == std::trunc(d) && std::fabs(d) < 9e15)
        sqlite3_result_int64(ctx, sqlite3_int64(d));
    else
        sqlite3_result_double(ctx, d);
}

// "number|description" is read by the layer as that Jet error (SqliteFailure).
void JetValue::TypeMismatch(sqlite3_context* ctx) {
    // A length of -1 makes SQLite read the message up to its terminating NUL.
    sqlite3_result_error(ctx, "3464|Niezgodność typu danych w wyrażeniu kryterium.", -1);
}

void JetValue::InvalidNull(sqlite3_context* ctx) { sqlite3_result_error(ctx, "94|Nieprawidłowe użycie wartości Null.", -1); }

void JetValue::InvalidCall(sqlite3_context* ctx) {
    sqlite3_result_error(ctx, "5|Nieprawidłowe wywołanie procedury lub argument.", -1);
}

void JetValue::Overflow(sqlite3_context* ctx) { sqlite3_result_error(ctx, "6|Przepełnienie", -1); }

} // namespace dao::jet
