/*
 * Parses, formats and converts the layer's dates. Parse splits the text at the first blank into a
 * date and a time. ParseDate picks the field order from the separator and the width of the first
 * field, and ParseTime handles the 12-hour suffixes. Every result is built by Make. FromSerial and
 * ToSerial map values to and from Jet day numbers; a negative serial keeps its time as a positive
 * fraction of the day.
 */
#include "platform/dao/jet/JetDate.h"

#include <QStringList>
#include <cmath>

namespace dao::jet {

namespace {

bool ToInt(const QString& s, int& out) {
    bool ok = false;
    out = s.toInt(&ok);
    return ok && !s.isEmpty();
}

std::optional<QTime> ParseTime(QString text) {
    text = text.trimmed().toUpper();
    int shift = -1;
    // With AM or PM, hours 1 to 12 map through h % 12 plus the shift: 12 AM becomes 0, 12 PM stays
    // 12 and 1 PM becomes 13.
    if (text.endsWith(QLatin1String("AM")) || text.endsWith(QLatin1String("PM"))) {
        shift = text.endsWith(QLatin1String("PM")) ? 12 : 0;
        text.chop(2);
        text = text.trimmed();
    }
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    int h, m, s = 0;
    if (!ToInt(parts[0], h) || !ToInt(parts[1], m) || (parts.size() == 3 && !ToInt(parts[2], s)))
        return std::nullopt;
    if (shift >= 0) {
        if (h < 1 || h > 12)
            return std::nullopt;
        h = h % 12 + shift;
    }
    QTime t(h, m, s);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

int FullYear(const QString& text, int year) {
    // Two-digit years pivot at 30: "29" is 2029 and "30" is 1930; longer year texts are taken as
    // written.
    if (text.size() <= 2)
        return year < 30 ? 2000 + year : 1900 + year;
    return year;
}

std::optional<QDate> ParseDate(const QString& text) {
    QChar sep;
    // When several separators occur, the last one in this list that the text contains is used.
    for (QChar c : {QLatin1Char('-'), QLatin1Char('/'), QLatin1Char('.')})
        if (text.contains(c))
            sep = c;
    if (sep.isNull())
        return std::nullopt;
    const QStringList p = text.split(sep);
    if (p.size() != 3)
        return std::nullopt;
    int a, b, c;
    if (!ToInt(p[0], a) || !ToInt(p[1], b) || !ToInt(p[2], c))
        return std::nullopt;
    QDate d;
    if (p[0].size() == 4)
        d = QDate(a, b, c); // yyyy-mm-dd in any separator
    else if (sep == QLatin1Char('/'))
        d = QDate(FullYear(p[2], c), a, b); // US order
    else
        d = QDate(FullYear(p[2], c), b, a); // day first
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace

QDateTime JetDate::Make(QDate date, QTime time) { return QDateTime(date, time, Qt::UTC); }

std::optional<QDateTime> JetDate::Parse(const QString& raw) {
    const QString text = raw.simplified();
    if (text.isEmpty())
        return std::nullopt;
    const int blank = text.indexOf(QLatin1Char(' '));
    const QString first = blank < 0 ? text : text.left(blank);
    const QString rest = blank < 0 ? QString() : text.mid(blank + 1);
    // A colon in the first word means the whole text is a time alone, placed on 1899-12-30.
    if (first.contains(QLatin1Char(':'))) {
        auto t = ParseTime(text);
        if (!t)
            return std::nullopt;
        return Make(Zero(), *t);
    }
    auto d = ParseDate(first);
    if (!d)
        return std::nullopt;
    QTime t(0, 0);
    if (!rest.isEmpty()) {
        auto parsed = ParseTime(rest);
        if (!parsed)
            return std::nullopt;
        t = *parsed;
    }
    return Make(*d, t);
}

QString JetDate::ToStorage(const QDateTime& value) {
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime JetDate::FromSerial(double serial) {
    const double days = std::trunc(serial);
    const double fraction = std::fabs(serial - days);
    // Rounding to the second can reach a full day: 0.9999999 gives 86400 seconds, which carries
    // one day in the serial's direction.
    qint64 seconds = qint64(std::llround(fraction * 86400.0));
    QDate date = Zero().addDays(qint64(days));
    if (seconds >= 86400) {
        seconds -= 86400;
        date = date.addDays(serial < 0 ? -1 : 1);
    }
    return Make(date, QTime(0, 0).addSecs(int(seconds)));
}

double JetDate::ToSerial(const QDateTime& value) {
    const double days = double(Zero().daysTo(value.date()));
    const double fraction = value.time().msecsSinceStartOfDay() / 86400000.0;
    // 1899-12-29 06:00 gives -1 day and a 0.25 fraction, so -1.25, which FromSerial turns back
    // into the same value.
    return days < 0 ? days - fraction : days + fraction;
}

} // namespace dao::jet
