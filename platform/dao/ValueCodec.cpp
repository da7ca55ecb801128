/*
 * Converts between the values callers give fields and parameters and the forms kept in SQLite.
 * Dates are kept as yyyy-MM-dd HH:mm:ss text, booleans as -1 or 0, whole numbers as 64-bit
 * integers, and the rest as doubles, text or bytes. ToStored checks a value against the column's
 * type and size and throws DaoError on a conversion or range problem. FromStored turns a stored
 * value back into the field's type, with a path that reads an sqlite3_value directly when its kind
 * already fits. Numbers standing for dates are day counts from 1899-12-30, with the fraction as
 * the time of day.
 */
#include "platform/dao/ValueCodec.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/SqliteFailure.h"
#include "platform/dao/SqliteStatement.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace dao {

namespace {

const QDate BaseDate(1899, 12, 30);
const QString StoredFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Jet's data type conversion error of a field write.
[[noreturn]] void TypeMismatch(const QString& source) {
    throw DaoError(3421, source, QStringLiteral("Błąd konwersji typu danych."));
}

QDateTime FromDays(double days) {
    // Flooring keeps negative counts right: -0.25 is day -1 plus 0.75 of a day, 1899-12-29 18:00,
    // and 2.5 is 1900-01-01 12:00. The fraction is rounded to whole seconds.
    const double whole = std::floor(days);
    const qint64 seconds = qRound64((days - whole) * 86400.0);
    return QDateTime(BaseDate.addDays(qint64(whole)), QTime(0, 0)).addSecs(seconds);
}

// Two digits at p, or -1.
int TwoDigits(const QChar* p) {
    // Reads p[0] and p[1]; StoredDate calls it only after checking that the text is 19 characters
    // long.
    const char16_t a = p[0].unicode(), b = p[1].unicode();
    return a >= u'0' && a <= u'9' && b >= u'0' && b <= u'9' ? (a - u'0') * 10 + (b - u'0') : -1;
}

// The stored form "yyyy-MM-dd HH:mm:ss" read directly: the general parser and each local
// QDateTime it builds ask the C library for the zone, which stats the zone file every time.
// The last values read are kept, so a list of dates builds each distinct one once.
QDateTime StoredDate(const QString& t) {
    // Checking the shape first sends any other text straight to the general parser.
    if (t.size() != 19 || t[4] != u'-' || t[7] != u'-' || t[10] != u' ' || t[13] != u':' || t[16] != u':')
        return {};
    const int century = TwoDigits(t.constData()), years = TwoDigits(t.constData() + 2);
    const int month = TwoDigits(t.constData() + 5), day = TwoDigits(t.constData() + 8);
    const int hour = TwoDigits(t.constData() + 11), minute = TwoDigits(t.constData() + 14);
    const int second = TwoDigits(t.constData() + 17);
    if (century < 0 || years < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return {};
    // The year is built from two two-digit halves, e.g. 20 and 24 give 2024.
    const QDate date(century * 100 + years, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return {};
    thread_local QHash<qint64, QDateTime> recent;
    // The key counts seconds from Julian day 0, so each date and time of the stored form has its
    // own key.
    const qint64 key = date.toJulianDay() * 86400 + time.msecsSinceStartOfDay() / 1000;
    const auto it = recent.constFind(key);
    if (it != recent.constEnd())
        return *it;
    const QDateTime value(date, time);
    // A wall-clock time the local zone skips is left to the general parser.
    if (value.date() != date || value.time() != time)
        return {};
    // Once the cache holds 4096 entries it is emptied, which bounds the memory each thread keeps.
    if (recent.size() >= 4096)
        recent.clear();
    recent.insert(key, value);
    return value;
}

QDateTime ParseDate(const QString& text) {
    // Formats are tried in order and the first valid match wins. A bare time gets the base date,
    // so 14:30 becomes 1899-12-30 14:30. When nothing fits, the result is an invalid QDateTime.
    const QString t = text.trimmed();
    if (const QDateTime stored = StoredDate(t); stored.isValid())
        return stored;
    static const QStringList formats{StoredFormat,
                                     QStringLiteral("yyyy-MM-dd HH:mm"),
                                     QStringLiteral("yyyy-MM-dd"),
                                     QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
                                     QStringLiteral("d.M.yyyy HH:mm:ss"),
                                     QStringLiteral("d.M.yyyy H:mm"),
                                     QStringLiteral("d.M.yyyy")};
    for (const QString& f : formats) {
        QDateTime dt = QDateTime::fromString(t, f);
        if (dt.isValid())
            return dt;
    }
    for (const QString& f : {QStringLiteral("HH:mm:ss"), QStringLiteral("H:mm")}) {
        const QTime time = QTime::fromString(t, f);
        if (time.isValid())
            return QDateTime(BaseDate, time);
    }
    return {};
}

QDateTime ToDateTime(const QVariant& value, const QString& source) {
    // Numbers are day counts, a date alone gets midnight, and a time alone gets the base date.
    // Anything else goes through ParseDate and raises the conversion error when that fails.
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        return QDateTime(BaseDate, value.toTime());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return FromDays(value.toDouble());
    default: {
        const QDateTime dt = ParseDate(value.toString());
        if (!dt.isValid())
            TypeMismatch(source);
        return dt;
    }
    }
}

double ToNumber(const QVariant& value, const QString& source) {
    // True is -1 and false is 0. A string tries the C locale first and then the Polish one, so
    // both 1.5 and 1,5 read as 1.5.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? -1.0 : 0.0;
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        double d = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            d = QLocale(QLocale::Polish, QLocale::Poland).toDouble(value.toString().trimmed(), &ok);
        if (!ok)
            TypeMismatch(source);
        return d;
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        TypeMismatch(source);
    return d;
}

// Rounds half to even, as whole-number conversion does in the program's language.
double RoundHalfEven(double d) { return std::nearbyint(d); }

} // namespace

QString ValueCodec::DateText(const QDateTime& value) { return value.toString(StoredFormat); }

QVariant ValueCodec::ParameterToStored(const QVariant& value) {
    // With no column to go by, the stored form follows the value's own type. Integers widen to
    // qint64 and floats become double, bytes pass unchanged, and anything else becomes text. A
    // date that cannot be converted becomes null.
    if (value.isNull() || !value.isValid())
        return QVariant();
    switch (value.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime: {
        const QDateTime date = ToDateTime(value, QString());
        return date.isValid() ? QVariant(DateText(date)) : QVariant();
    }
    case QMetaType::Bool:
        return QVariant(qint64(value.toBool() ? -1 : 0));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return QVariant(value.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double:
        return QVariant(value.toDouble());
    case QMetaType::QByteArray:
        return value;
    default:
        return QVariant(value.toString());
    }
}

QVariant ValueCodec::FromStored(const QVariant& stored, int daoType) {
    // For booleans, any nonzero number or the text true in any case is true. Dates stored as
    // numbers are day counts and text is parsed. An unknown type keeps text and bytes as they are
    // and turns other values into text.
    if (stored.isNull())
        return QVariant();
    switch (daoType) {
    case dbBoolean:
        return QVariant(stored.toLongLong() != 0 || stored.toString().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0);
    case dbByte:
    case dbInteger:
    case dbLong:
        return QVariant(int(stored.toLongLong()));
    case dbBigInt:
        return QVariant(stored.toLongLong());
    case dbCurrency:
    case dbSingle:
    case dbDouble:
    case dbDecimal:
        return QVariant(stored.toDouble());
    case dbDate:
        if (stored.typeId() == QMetaType::Double || stored.typeId() == QMetaType::LongLong)
            return QVariant(FromDays(stored.toDouble()));
        return QVariant(ParseDate(stored.toString()));
    case dbBinary:
    case dbLongBinary:
        return QVariant(stored.toByteArray());
    default:
        return stored.typeId() == QMetaType::QByteArray || stored.typeId() == QMetaType::QString ? stored
                                                                                               : QVariant(stored.toString());
    }
}

// Numbers and texts of their own kind go straight into the field's type, one conversion less for
// each cell of a long read; anything else takes the general way.
QVariant ValueCodec::FromStored(sqlite3_value* stored, int daoType) {
    // Boolean, date and binary fields always go the general way, as does any kind that does not
    // fit, e.g. text in a Long column.
    const int kind = sqlite3_value_type(stored);
    if (kind == SQLITE_NULL)
        return QVariant();
    switch (daoType) {
    case dbByte:
    case dbInteger:
    case dbLong:
        if (kind == SQLITE_INTEGER)
            return QVariant(int(sqlite3_value_int64(stored)));
        break;
    case dbBigInt:
        if (kind == SQLITE_INTEGER)
            return QVariant(qint64(sqlite3_value_int64(stored)));
        break;
    case dbCurrency:
    case dbSingle:
    case dbDouble:
    case dbDecimal:
        if (kind == SQLITE_INTEGER || kind == SQLITE_FLOAT)
            return QVariant(sqlite3_value_double(stored));
        break;
    case dbBoolean:
    case dbDate:
    case dbBinary:
    case dbLongBinary:
        break;
    default:
        if (kind == SQLITE_TEXT)
            return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(stored)), sqlite3_value_bytes(stored)));
        break;
    }
    return FromStored(SqliteStatement::Value(stored), daoType);
}

QVariant ValueCodec::ToStored(const QVariant& value, const ColumnInfo& column, const QString& source) {
    if (value.isNull() || !value.isValid())
        return QVariant();
    switch (column.Type) {
    case dbBoolean:
        // A string goes through QVariant's own bool conversion, so "0", "false" and empty text
        // give 0 and any other text gives -1.
        if (value.typeId() == QMetaType::QString)
            return QVariant(qint64(value.toBool() ? -1 : 0));
        return QVariant(qint64(ToNumber(value, source) != 0.0 ? -1 : 0));
    case dbByte:
    case dbInteger:
    case dbLong:
    case dbBigInt: {
        // std::nearbyint rounds half to even under the default rounding mode, before the range
        // check. So 32767.4 fits an Integer, while 32767.5 rounds to 32768 and overflows.
        const double d = RoundHalfEven(ToNumber(value, source));
        double low = std::numeric_limits<qint32>::min(), high = std::numeric_limits<qint32>::max();
        if (column.Type == dbByte) {
            low = 0;
            high = 255;
        } else if (column.Type == dbInteger) {
            low = -32768;
            high = 32767;
        } else if (column.Type == dbBigInt) {
            // BigInt uses ±9.2e18, just inside the qint64 range, so the cast below stays in range.
            low = -9.2e18;
            high = 9.2e18;
        }
        // The negated test also catches NaN, which fails every comparison.
        if (!(d >= low && d <= high))
            Raise(errOverflow, source);
        return QVariant(qint64(d));
    }
    case dbCurrency: {
        const double d = ToNumber(value, source);
        if (!(std::fabs(d) < 922337203685477.0))
            Raise(errOverflow, source);
        // Currency keeps four decimals, so 1.23456 is stored as 1.2346.
        return QVariant(std::round(d * 10000.0) / 10000.0);
    }
    case dbSingle:
    case dbDouble:
    case dbDecimal:
        return QVariant(ToNumber(value, source));
    case dbDate:
        return QVariant(DateText(ToDateTime(value, source)));
    case dbBinary:
    case dbLongBinary:
        return QVariant(value.toByteArray());
    case dbMemo:
        return QVariant(value.toString());
    default: {
        // A boolean becomes the text -1 or 0. For dbText with a positive Size, the length in
        // UTF-16 units is checked, so Size 5 refuses abcdef.
        QString text = value.typeId() == QMetaType::Bool ? QString::number(value.toBool() ? -1 : 0) : value.toString();
        if (column.Type == dbText && column.Size > 0 && text.size() > column.Size)
            Raise(errFieldTooLong, source);
        return QVariant(text);
    }
    }
}

} // namespace dao
