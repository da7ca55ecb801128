/*
 * Implements jet_format(value [, format]) on top of JetFormat. A null value gives null. A number
 * is formatted as a date or as a number depending on whether the format looks like a date format.
 * Text is tried first as a stored date, then as number text, and is otherwise returned unchanged.
 */
#include "platform/dao/jet/JetFormat.h"
#include "platform/dao/jet/JetRegister.h"
#include "platform/dao/jet/JetValue.h"

namespace dao::jet {

namespace {

using V = JetValue;

void Format(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (V::IsNull(argv[0]))
        return sqlite3_result_null(ctx);
    // A missing or null format becomes empty, which both JetFormat paths treat as their general
    // form.
    const QString format = argc > 1 && !V::IsNull(argv[1]) ? V::Text(argv[1]) : QString();
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        const double d = sqlite3_value_double(argv[0]);
        // A numeric value under a date format is first read as a date through V::Date, so it
        // formats as the date the number stands for.
        return V::ResultText(ctx, JetFormat::IsDateFormat(format) ? JetFormat::Date(*V::Date(argv[0]), format)
                                                                  : JetFormat::Number(d, format));
    }
    // Text: a stored date formats as a date, a number text as a number, anything else as is.
    const QString text = V::Text(argv[0]);
    if (auto d = V::Date(argv[0]); d && (format.isEmpty() || JetFormat::IsDateFormat(format)))
        return V::ResultText(ctx, JetFormat::Date(*d, format));
    // Number text is formatted only when a format is given. With no format, the text is returned
    // exactly as stored.
    if (auto n = V::ParseNumber(text); n && !format.isEmpty())
        return V::ResultText(ctx, JetFormat::Number(*n, format));
    V::ResultText(ctx, text);
}

} // namespace

void RegisterFormatFunction(sqlite3* db) { RegisterScalar(db, "jet_format", -1, Format); }

} // namespace dao::jet
