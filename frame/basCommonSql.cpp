/*
 * Turns dates, numbers and filter text into Jet SQL pieces. Each Sql* function converts its value
 * with ToDate, which accepts dates, times, Polish date text and VB day numbers, then formats the
 * parts as a #...# or quoted literal. The non-const overloads write a converted value back into
 * the caller's variant. ParseNumber and RoundTo read and round typed numbers through a VB-style
 * Val, MakeLikePattern builds LIKE patterns, and AddWhere splices a condition into a statement's
 * text.
 */
#include "frame/basCommonSql.h"

#include "platform/vb/DateRange.h"
#include "platform/vb/VbText.h"

#include "platform/vb/VbError.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <cmath>
#include <optional>
#include <utility>

namespace basCommon {

namespace {

// Day 0 of VB's date numbers.
const QDate Epoch(1899, 12, 30);

struct DateValue {
    QDate date;
    QTime time;
};

[[noreturn]] void TypeMismatch() {
    throw vb::VbError(13, QStringLiteral("Velmora"));
}

// Days since 30.12.1899; the fraction's size is the time of day, counted to the nearest second.
DateValue FromNumber(double number) {
    // VB's date range: 1.1.100 to 31.12.9999.
    if (!std::isfinite(number) || number < -657434.0 || number >= 2958466.0) TypeMismatch();
    // trunc goes toward zero and the time is the fraction's absolute value, so -1.25 is 29.12.1899
    // at 06:00.
    const double days = std::trunc(number);
    qint64 seconds = std::llround(std::fabs(number - days) * 86400.0);
    QDate date = Epoch.addDays(static_cast<qint64>(days));
    // Example: 0.9999999 is 86399.99 seconds, which rounds to 86400, so the result becomes
    // 31.12.1899 at 00:00.
    if (seconds >= 86400) { // the fraction rounds to a whole day
        seconds = 0;
        date = date.addDays(number < 0 ? -1 : 1);
    }
    return {date, QTime(0, 0).addSecs(static_cast<int>(seconds))};
}

int Year(const QString& digits) {
    const int year = digits.toInt();
    if (digits.size() > 2) return year;
    // Example: "25" gives 2025 and "45" gives 1945, while a four-digit year is taken as written.
    return year < 30 ? 2000 + year : 1900 + year; // the regional two-digit-year window 1930–2029
}

// A text as the Polish regional settings read a date: "14.12.2026", "14.12.2026 10:30", "10:30:15",
// also the ISO order "2026-12-14".
std::optional<DateValue> FromText(const QString& text) {
    // The backreference \2 requires the same separator twice, so "14.12-2026" is refused.
    static const QRegularExpression dayFirst(
        QStringLiteral("^(\\d{1,2})([./-])(\\d{1,2})\\2(\\d{4}|\\d{2})$"));
    static const QRegularExpression yearFirst(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression clock(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));

    // simplified collapses runs of blanks, so "14.12.2026   10:30" gives two words; three or more
    // words are never a date.
    const QStringList words = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty() || words.size() > 2) return std::nullopt;

    auto readDate = [&](const QString& word) -> std::optional<QDate> {
        QRegularExpressionMatch m = dayFirst.match(word);
        if (m.hasMatch()) return QDate(Year(m.captured(4)), m.captured(3).toInt(), m.captured(1).toInt());
        m = yearFirst.match(word);
        if (m.hasMatch()) return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        return std::nullopt;
    };
    auto readTime = [&](const QString& word) -> std::optional<QTime> {
        const QRegularExpressionMatch m = clock.match(word);
        if (!m.hasMatch()) return std::nullopt;
        // A missing seconds group captures empty text, and its toInt is 0, so "8:00" is 08:00:00;
        // "25:00" makes an invalid QTime and is refused below.
        return QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    };

    std::optional<DateValue> result;
    if (words.size() == 2) {
        const auto date = readDate(words[0]);
        const auto time = readTime(words[1]);
        if (date && time) result = DateValue{*date, *time};
    } else if (const auto date = readDate(words[0])) {
        result = DateValue{*date, QTime(0, 0)};
    } else if (const auto time = readTime(words[0])) {
        result = DateValue{Epoch, *time};
    } else {
        // Month names and the other regional forms.
        const QLocale polish(QLocale::Polish, QLocale::Poland);
        // This is reached only for one word that is neither a numeric date nor a clock time; the
        // long format is tried before the short one.
        for (auto format : {QLocale::LongFormat, QLocale::ShortFormat}) {
            const QDate date = polish.toDate(text.simplified(), format);
            if (vb::InDateRange(date)) return DateValue{date, QTime(0, 0)};
        }
    }
    if (!result || !vb::InDateRange(result->date) || !result->time.isValid()) return std::nullopt;
    return result;
}


// The value as a date; converted is set when it was no date before.
DateValue ToDate(const QVariant& value, bool& converted) {
    converted = false;
    // Values that are already date types are only checked for validity, so converted stays false.
    // Text and numbers set converted, which decides whether the caller's variant is rewritten.
    switch (value.typeId()) {
    case QMetaType::QDate:
        if (!value.toDate().isValid()) TypeMismatch();
        return {value.toDate(), QTime(0, 0)};
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid()) TypeMismatch();
        return {dt.date(), dt.time()};
    }
    case QMetaType::QTime:
        if (!value.toTime().isValid()) TypeMismatch();
        return {Epoch, value.toTime()};
    case QMetaType::QString: {
        const auto parsed = FromText(value.toString());
        if (!parsed) TypeMismatch();
        converted = true;
        return *parsed;
    }
    default:
        // A bool counts as a number: true gives -1, which is 29.12.1899, and false gives day 0.
        if (!vb::IsNumericType(value)) TypeMismatch();
        converted = true;
        // VB's True is -1.
        return FromNumber(value.typeId() == QMetaType::Bool ? (value.toBool() ? -1.0 : 0.0)
                                                            : value.toDouble());
    }
}

DateValue ToDate(const QVariant& value) {
    bool converted = false;
    return ToDate(value, converted);
}

DateValue ToDate(QVariant& value) {
    bool converted = false;
    const DateValue result = ToDate(std::as_const(value), converted);
    // A converted value is always stored as a QDateTime, so "10:30" becomes 30.12.1899 10:30.
    if (converted) value = QDateTime(result.date, result.time);
    return result;
}

QString Two(int n) {
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

QString DateDigits(const DateValue& d) {
    return QString::number(d.date.year()).rightJustified(4, QLatin1Char('0')) + QLatin1Char('-') +
           Two(d.date.month()) + QLatin1Char('-') + Two(d.date.day());
}
QString HourMinute(const DateValue& d) {
    return Two(d.time.hour()) + QLatin1Char(':') + Two(d.time.minute());
}

QString Hashed(const QString& text) {
    return QLatin1Char('#') + text + QLatin1Char('#');
}

QString DateForm(const DateValue& d) {
    return Hashed(DateDigits(d));
}
QString DateQuotedForm(const DateValue& d, bool quoted) {
    return quoted ? QLatin1Char('"') + DateDigits(d) + QLatin1Char('"') : DateForm(d);
}
QString TimeForm(const DateValue& d) {
    return Hashed(HourMinute(d) + QLatin1Char(':') + Two(d.time.second()));
}
QString DateTimeForm(const DateValue& d) {
    return Hashed(DateDigits(d) + QLatin1Char(' ') + HourMinute(d));
}
QString HourMinuteForm(const DateValue& d, bool plain) {
    return plain ? Two(d.time.hour()) + Two(d.time.minute()) : Hashed(HourMinute(d));
}

} // namespace

QString SqlDate(QVariant& value) {
    return DateForm(ToDate(value));
}
QString SqlDate(const QVariant& value) {
    return DateForm(ToDate(value));
}
QString SqlDateQuoted(QVariant& value, bool quoted) {
    return DateQuotedForm(ToDate(value), quoted);
}
QString SqlDateQuoted(const QVariant& value, bool quoted) {
    return DateQuotedForm(ToDate(value), quoted);
}
QString SqlTime(QVariant& value) {
    return TimeForm(ToDate(value));
}
QString SqlTime(const QVariant& value) {
    return TimeForm(ToDate(value));
}
// This forwards to SqlDateTimeValue, which drops the seconds: "14.12.2026 10:30:59" gives
// "#2026-12-14 10:30#".
QString SqlDateTime(QVariant& value) {
    return SqlDateTimeValue(value);
}
QString SqlDateTime(const QVariant& value) {
    return SqlDateTimeValue(value);
}
QString SqlDateTimeValue(QVariant& value) {
    return DateTimeForm(ToDate(value));
}
QString SqlDateTimeValue(const QVariant& value) {
    return DateTimeForm(ToDate(value));
}
QString SqlHourMinute(QVariant& value, bool plain) {
    return HourMinuteForm(ToDate(value), plain);
}
QString SqlHourMinute(const QVariant& value, bool plain) {
    return HourMinuteForm(ToDate(value), plain);
}

// Failure gives an empty optional rather than VbError 13, and a date read without a time comes
// back at midnight.
std::optional<QDateTime> DateFromText(const QString& text) {
    const auto parsed = FromText(text);
    if (!parsed)
        return std::nullopt;
    return QDateTime(parsed->date, parsed->time);
}

QString SqlEscapeQuotes(const QString& text) {
    QString escaped = text;
    return escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
}

namespace {

bool IsDigit(QChar c, int base) {
    const ushort u = c.unicode();
    if (base == 8) return u >= '0' && u <= '7';
    if (u >= '0' && u <= '9') return true;
    return base == 16 && ((u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F'));
}

// VB's Val: blanks, tabs and line feeds are skipped wherever they stand, reading stops at the
// first character that cannot continue the number.
double Val(const QString& text) {
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')) s += c;

    int i = 0;
    const int n = static_cast<int>(s.size());
    // &H reads hexadecimal digits and &O reads octal ones, and any other "&" gives 0. Reading
    // stops at the first digit outside the base, so "&H1G" is 1.
    if (n >= 2 && s[0] == QLatin1Char('&')) {
        const QChar kind = s[1].toUpper();
        const int base = kind == QLatin1Char('H') ? 16 : kind == QLatin1Char('O') ? 8 : 0;
        if (base == 0) return 0;
        double result = 0;
        for (i = 2; i < n && IsDigit(s[i], base); ++i)
            result = result * base + QString(s[i]).toInt(nullptr, 16);
        return result;
    }

    QString number;
    // Example: "- 12.5abc" loses its blank and reads as -12.5, and a second point ends the number,
    // so "1.2.3" is 1.2.
    if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) number += s[i++];
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        if (IsDigit(s[i], 10)) {
            digits = true;
            number += s[i];
        } else if (s[i] == QLatin1Char('.') && !point) {
            point = true;
            number += s[i];
        } else {
            break;
        }
    }
    if (!digits) return 0;
    // An E or D exponent counts only when it has digits: "2E3" is 2000, "2E" is 2 and "2D-1" is
    // 0.2.
    if (i < n && (s[i].toUpper() == QLatin1Char('E') || s[i].toUpper() == QLatin1Char('D'))) {
        QString exponent = QStringLiteral("e");
        int j = i + 1;
        if (j < n && (s[j] == QLatin1Char('-') || s[j] == QLatin1Char('+'))) exponent += s[j++];
        const int first = j;
        while (j < n && IsDigit(s[j], 10))
            exponent += s[j++];
        if (j > first) number += exponent;
    }
    const double result = number.toDouble();
    if (std::isinf(result)) throw vb::VbError(6, QStringLiteral("Velmora"));
    return result;
}

} // namespace

// Only the first comma becomes a point, so "1.234,5" reads as 1.234, and with round it gives 1.23.
double ParseNumber(const QString& text, bool round) {
    QString s = text;
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    if (comma >= 0) s[comma] = QLatin1Char('.');
    const double result = Val(s);
    return round ? RoundTo(result, 2) : result;
}

double RoundTo(double value, qint16 digits) {
    if (digits < 0)
        throw vb::VbError(5, QStringLiteral("Velmora"));
    if (!std::isfinite(value)) return value;
    // Example: 2.675 * 100 is 267.49999999999997 in binary, but its 15-digit text is "267.5",
    // which std::round takes to 268, so the result is 2.68.
    const double scale = std::pow(10.0, digits);
    const double scaled = value * scale;
    if (!std::isfinite(scaled)) return value;
    // Rounded as its 15-digit decimal text shows it, so 2.675 goes to 2.68 as it reads.
    const double shown = QString::number(scaled, 'g', 15).toDouble();
    return std::round(shown) / scale + 0.0; // + 0.0: no negative zero
}

QString MakeLikePattern(QString& text, bool noEscape, qint16 mode) {
    // Empty text is returned as it is and never becomes "*".
    if (text.isEmpty()) return text;
    const QString star = QStringLiteral("*");
    // A star the user typed turns off the added one: "ab" becomes "ab*" in mode 0 and "*ab*" in
    // mode 1, but "a*b" stays as typed.
    if (mode == 0) {
        if (!text.contains(star)) text += star;
    } else if (mode == 1) {
        if (!text.contains(star)) text = star + text + star;
    }
    if (!noEscape) {
        QString escaped;
        escaped.reserve(text.size() + 8);
        // Bracketing makes LIKE match "[", "?" and "#" literally, while "*" is left alone so the
        // added stars still act as wildcards. Example: "#12" in mode 0 becomes "[#]12*".
        for (QChar c : text) {
            if (c == QLatin1Char('[') || c == QLatin1Char('?') || c == QLatin1Char('#'))
                escaped += QLatin1Char('[') + QString(c) + QLatin1Char(']');
            else
                escaped += c;
        }
        text = escaped;
    }
    return text;
}

QString MakeLikePattern(const QString& text, bool noEscape, qint16 mode) {
    QString copy = text;
    return MakeLikePattern(copy, noEscape, mode);
}

namespace {


} // namespace

QString AddWhere(const QString& statement, const QString& condition) {
    QString result = vb::Trim(statement);
    if (vb::Trim(condition).isEmpty()) return result;

    QString tail;
    // The ORDER BY tail is found in any letter case with blanks on both sides; it is cut out and
    // put back after the condition has been placed.
    const qsizetype orderBy = result.indexOf(QStringLiteral(" order by "), 0, Qt::CaseInsensitive);
    if (orderBy >= 0) tail = result.mid(orderBy);

    if (!result.toUpper().contains(QStringLiteral("WHERE"))) {
        result += QStringLiteral(" WHERE ") + condition + QLatin1Char(' ');
    } else {
        // Only the upper-case keyword: a sub-query's lower-case where keeps its own condition.
        result.replace(QStringLiteral(" WHERE "),
                       QStringLiteral(" WHERE ") + condition + QStringLiteral(" AND "), Qt::CaseSensitive);
        // Example: "SELECT * FROM T WHERE A=1" with "B=2" gives "SELECT * FROM T WHERE B=2 AND A=1
        // ", with the new condition first.
        result += QLatin1Char(' ');
    }
    // Example: "SELECT * FROM T ORDER BY A" with "X=1" ends as "SELECT * FROM T WHERE X=1  ORDER
    // BY A".
    if (!tail.isEmpty()) {
        result.remove(tail, Qt::CaseSensitive);
        result += tail;
    }
    return result;
}

QString AddWhereToUnion(const QString& statement, const QString& condition) {
    // A blank condition goes to AddWhere once, for the whole statement, which only trims it.
    if (vb::Trim(condition).isEmpty()) return AddWhere(statement, condition);
    const QString separator = QStringLiteral(" UNION ALL ");
    QString result;
    qsizetype start = 0;
    // Example: "SELECT a FROM T UNION ALL SELECT a FROM U" with "x=1" gives each SELECT its own
    // "WHERE x=1".
    qsizetype found = statement.indexOf(separator, 0, Qt::CaseInsensitive);
    while (found >= 0) {
        // The trailing blank that AddWhere leaves on each part keeps it apart from the "UNION ALL"
        // that follows.
        result += AddWhere(statement.mid(start, found - start), condition);
        start = found + 1; // each later part begins with its "UNION ALL"
        found = statement.indexOf(separator, start, Qt::CaseInsensitive);
    }
    return result + AddWhere(statement.mid(start), condition);
}

} // namespace basCommon
