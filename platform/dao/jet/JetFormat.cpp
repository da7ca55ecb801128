/*
 * Turns dates and numbers into text the way Jet's Format does, using Polish month and day names, a
 * comma as the decimal sign and a non-breaking space between digit groups. Named gives
 * IsDateFormat and Date a shared step: it rewrites the named date and time formats into custom
 * patterns before either one looks at them. Date walks its pattern in runs of one repeated
 * character and picks a form by the run length. Number expands its own named formats by calling
 * itself with a custom pattern. It then picks a section, splits that section into prefix, digit
 * body and suffix, and builds the integer and fraction parts separately.
 */
#include "platform/dao/jet/JetFormat.h"

#include "platform/dao/jet/JetDate.h"
#include "platform/dao/jet/JetValue.h"

#include <QLocale>
#include <cmath>

namespace dao::jet {

namespace {

// Built once on the first call and shared by every later call.
const QLocale& Polish() {
    static const QLocale locale(QLocale::Polish, QLocale::Poland);
    return locale;
}

// Compares case-insensitively and returns any other text unchanged, including "general date" and
// the number names, so callers still have to test for those themselves.
QString Named(const QString& format) {
    const QString f = format.toLower();
    if (f == QLatin1String("short date")) return QStringLiteral("dd.mm.yyyy");
    if (f == QLatin1String("medium date")) return QStringLiteral("dd-mmm-yy");
    if (f == QLatin1String("long date")) return QStringLiteral("d mmmm yyyy");
    if (f == QLatin1String("short time")) return QStringLiteral("hh:nn");
    if (f == QLatin1String("medium time")) return QStringLiteral("hh:nn AM/PM");
    if (f == QLatin1String("long time")) return QStringLiteral("hh:nn:ss");
    return format;
}

} // namespace

// The named number formats must be rejected before the letter scan, because their names contain
// date letters: "fixed" has a d, "standard" has d and s, "percent" has n. For example, "dd.mm"
// gives true and "0.00" gives false.
bool JetFormat::IsDateFormat(const QString& format) {
    const QString f = Named(format).toLower();
    if (f == QLatin1String("general date"))
        return true;
    for (const char* number : {"general number", "fixed", "standard", "percent", "yes/no", "true/false", "on/off"})
        if (f == QLatin1String(number))
            return false;
    for (QChar c : f)
        if (c == QLatin1Char('y') || c == QLatin1Char('m') || c == QLatin1Char('d') || c == QLatin1Char('h') ||
            c == QLatin1Char('n') || c == QLatin1Char('s'))
            return true;
    return false;
}

QString JetFormat::Date(const QDateTime& value, const QString& format) {
    const QString f = Named(format);
    // With the general form, a date equal to JetDate::Zero() prints only its time, a value at
    // midnight prints only its date, and anything else prints both.
    if (f.isEmpty() || f.compare(QLatin1String("general date"), Qt::CaseInsensitive) == 0) {
        if (value.date() == JetDate::Zero())
            return value.time().toString(QStringLiteral("HH:mm:ss"));
        if (value.time() == QTime(0, 0))
            return value.date().toString(QStringLiteral("dd.MM.yyyy"));
        return value.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    QString out;
    bool afterHour = false;
    const QDate d = value.date();
    const QTime t = value.time();
    // Each pass consumes one run of the same character, ignoring case, so "dd.mm.yyyy" is read as
    // "dd", ".", "mm", "." and "yyyy".
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f[i].toLower();
        qsizetype run = 1;
        while (i + run < f.size() && f[i + run].toLower() == c)
            ++run;
        auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
        if (c == QLatin1Char('y')) {
            // Four or more y give the full year and two or three give two digits. A single y gives
            // the day of the year: for 5 March 2024, "yy" gives "24" and "y" gives "65".
            out += run >= 4 ? QString::number(d.year()) : run >= 2 ? two(d.year() % 100) : QString::number(d.dayOfYear());
        } else if (c == QLatin1Char('m')) {
            // One or two m straight after an hour run mean minutes, so "hh:mm" prints minutes.
            // Three or four m always give a month name, even after an hour.
            if (afterHour && run <= 2)
                out += run == 2 ? two(t.minute()) : QString::number(t.minute());
            else if (run >= 4)
                out += Polish().standaloneMonthName(d.month(), QLocale::LongFormat);
            else if (run == 3)
                out += Polish().standaloneMonthName(d.month(), QLocale::ShortFormat);
            else
                out += run == 2 ? two(d.month()) : QString::number(d.month());
        } else if (c == QLatin1Char('d')) {
            if (run >= 4)
                out += Polish().dayName(d.dayOfWeek(), QLocale::LongFormat);
            else if (run == 3)
                out += Polish().dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else
                out += run == 2 ? two(d.day()) : QString::number(d.day());
        } else if (c == QLatin1Char('h')) {
            int h = t.hour();
            // The 12-hour clock applies when "AM/PM" appears anywhere in the pattern: hour 0
            // prints as 12 and hour 13 as 1.
            if (f.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive))
                h = h % 12 == 0 ? 12 : h % 12;
            out += run >= 2 ? two(h) : QString::number(h);
        } else if (c == QLatin1Char('n')) {
            out += run >= 2 ? two(t.minute()) : QString::number(t.minute());
        } else if (c == QLatin1Char('s')) {
            out += run >= 2 ? two(t.second()) : QString::number(t.second());
        } else if (c == QLatin1Char('a') && f.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            run = 5;
        } else if (c == QLatin1Char('"')) {
            // Quoted text is copied without its quotes. An unclosed quote takes the rest of the
            // pattern as literal text.
            const qsizetype close = f.indexOf(QLatin1Char('"'), i + 1);
            out += f.mid(i + 1, close < 0 ? -1 : close - i - 1);
            run = close < 0 ? f.size() - i : close - i + 1;
        } else if (c == QLatin1Char('\\') && i + 1 < f.size()) {
            out += f[i + 1];
            run = 2;
        } else {
            // Any other character is copied as many times as it repeats.
            out += QString(run, f[i]);
        }
        // ':' and ' ' leave afterHour unchanged, so "hh:mm" and "hh mm" still read m as minutes.
        // Any other run sets afterHour to whether that run was an hour.
        if (c != QLatin1Char(':') && c != QLatin1Char(' '))
            afterHour = c == QLatin1Char('h');
        i += run;
    }
    return out;
}

QString JetFormat::Number(double value, const QString& format) {
    const QString lower = format.toLower();
    // An empty format and "general number" both use JetValue's general form. The other names are
    // rewritten into custom patterns and handled by a recursive call.
    if (lower.isEmpty() || lower == QLatin1String("general number"))
        return JetValue::FormatNumber(value);
    if (lower == QLatin1String("fixed"))
        return Number(value, QStringLiteral("0.00"));
    if (lower == QLatin1String("standard"))
        return Number(value, QStringLiteral("#,##0.00"));
    if (lower == QLatin1String("percent"))
        return Number(value, QStringLiteral("0.00%"));
    if (lower == QLatin1String("yes/no"))
        return value != 0 ? QStringLiteral("Tak") : QStringLiteral("Nie");
    if (lower == QLatin1String("true/false"))
        return value != 0 ? QStringLiteral("Prawda") : QStringLiteral("Fałsz");
    if (lower == QLatin1String("on/off"))
        return value != 0 ? QStringLiteral("Wł") : QStringLiteral("Wył");

    // Sections: positive;negative;zero.
    const QStringList sections = format.split(QLatin1Char(';'));
    QString f = sections[0];
    bool negativeSection = false;
    // The negative section is used only when it is non-empty. It is then marked, so that no minus
    // sign is added later: the section is expected to show its own sign. The zero section is used
    // only for an exact zero.
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        f = sections[1];
        negativeSection = true;
    } else if (value == 0 && sections.size() > 2 && !sections[2].isEmpty()) {
        f = sections[2];
    }
    // The body starts at the first 0 or #. A section with neither, such as a plain word, is
    // returned exactly as written.
    qsizetype firstDigit = -1;
    for (qsizetype i = 0; i < f.size() && firstDigit < 0; ++i)
        if (f[i] == QLatin1Char('0') || f[i] == QLatin1Char('#'))
            firstDigit = i;
    if (firstDigit < 0)
        return f;
    // The body runs through the last 0, #, '.' or ','. For example, "#,##0.00 zł" splits into the
    // body "#,##0.00" and the suffix " zł".
    qsizetype lastDigit = firstDigit;
    for (qsizetype i = firstDigit; i < f.size(); ++i)
        if (f[i] == QLatin1Char('0') || f[i] == QLatin1Char('#') || f[i] == QLatin1Char('.') || f[i] == QLatin1Char(','))
            lastDigit = i;
    const QString prefix = f.left(firstDigit);
    const QString suffix = f.mid(lastDigit + 1);
    const QString body = f.mid(firstDigit, lastDigit - firstDigit + 1);
    const qsizetype dot = body.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? body : body.left(dot);
    const QString fracPart = dot < 0 ? QString() : body.mid(dot + 1);
    const bool grouping = intPart.contains(QLatin1Char(','));
    // For "#,##0.0#", minInt is 1, minFrac is 1 and maxFrac is 2. Zeros set how many digits are
    // required, and # adds optional fraction digits.
    const int minInt = int(intPart.count(QLatin1Char('0')));
    const int minFrac = int(fracPart.count(QLatin1Char('0')));
    const int maxFrac = minFrac + int(fracPart.count(QLatin1Char('#')));
    double v = std::fabs(value);
    // A '%' anywhere in the section scales the magnitude by 100. The sign is handled separately,
    // at the end.
    if (f.contains(QLatin1Char('%')))
        v *= 100;
    // Rounding half-even to maxFrac before formatting means QString::number only pads the value
    // and does no rounding of its own.
    v = JetValue::RoundHalfEven(v, maxFrac);
    QString digits = QString::number(v, 'f', maxFrac);
    // QString::number always writes '.' here, so the parts are split on it. The comma replaces it
    // in the output.
    QString ip = dot < 0 && maxFrac == 0 ? digits : digits.section(QLatin1Char('.'), 0, 0);
    QString fp = maxFrac == 0 ? QString() : digits.section(QLatin1Char('.'), 1, 1);
    // Trailing zeros are dropped down to minFrac. For example, 2.5 with "0.0#" becomes "2.50", the
    // fraction is trimmed to "5", and the result is "2,5".
    while (fp.size() > minFrac && fp.endsWith(QLatin1Char('0')))
        fp.chop(1);
    // With no required integer digit, a zero integer part disappears: 0.5 with "#.##" gives ",5".
    if (ip == QLatin1String("0") && minInt == 0)
        ip.clear();
    while (ip.size() < minInt)
        ip.prepend(QLatin1Char('0'));
    // A non-breaking space goes every three digits from the right, so "1234567" becomes "1 234
    // 567".
    if (grouping)
        for (qsizetype i = ip.size() - 3; i > 0; i -= 3)
            ip.insert(i, QChar(0xA0));
    // The comma is written only when fraction digits remain or the pattern requires some. For
    // example, 3 with "0.##" gives "3", with no comma.
    QString out = prefix + ip + (fp.isEmpty() && !(dot >= 0 && minFrac > 0) ? QString() : QLatin1Char(',') + fp) + suffix;
    // Quote marks are removed, so quoted prefix and suffix text keeps only its contents.
    out.remove(QLatin1Char('"'));
    // No minus sign is added when the magnitude rounds to zero: -0.001 with "0.00" gives "0,00".
    if (value < 0 && !negativeSection && v != 0)
        out.prepend(QLatin1Char('-'));
    return out;
}

} // namespace dao::jet
