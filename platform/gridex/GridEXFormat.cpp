/*
 * Turns a cell value into text under a column's format, with Polish regional settings. FormatValue
 * tries, in order, the empty format, the named formats, a number pattern and a date pattern, and
 * falls back to the text with no format when none applies. A named number format needs a value
 * that reads as a number; a named date format needs a valid date.
 */
#include "platform/gridex/GridEXFormat.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace gridex {

namespace {

const QLocale& Polish() {
    // Built once, on first use.
    static const QLocale locale(QLocale::Polish, QLocale::Poland);
    return locale;
}

bool AsNumber(const QVariant& value, double& number) {
    bool ok = false;
    // Text is read with the Polish decimal comma, so "1,5" reads as 1.5; other types go through
    // QVariant's own conversion.
    if (value.typeId() == QMetaType::QString)
        number = Polish().toDouble(value.toString(), &ok);
    else
        number = value.toDouble(&ok);
    return ok;
}

QDateTime AsDateTime(const QVariant& value) {
    // A date alone becomes midnight of that day.
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    return value.toDateTime();
}

// Digits after the decimal point of a "0.00"-like pattern, and whether it groups thousands: by ","
// or, as Polish patterns such as "# ##0.00" are written, by the blank that Polish groups with.
bool NumberPattern(const QString& format, int& decimals, bool& grouped) {
    // Any character outside these rejects the pattern. For example, "#,##0.00" has its point at 5,
    // so decimals = 8 - 5 - 1 = 2, and its whole part "#,##0" holds a comma, so it is grouped. ",
    // ." passes this check but has no 0 or #, so it is rejected.
    static const QString allowed = QStringLiteral("0#., ");
    for (const QChar c : format)
        if (!allowed.contains(c))
            return false;
    const int point = format.indexOf(QLatin1Char('.'));
    decimals = point < 0 ? 0 : int(format.size() - point - 1);
    const QString whole = format.left(point < 0 ? format.size() : point);
    grouped = whole.contains(QLatin1Char(',')) || whole.contains(QLatin1Char(' '));
    return format.contains(QLatin1Char('0')) || format.contains(QLatin1Char('#'));
}

QString Number(double number, int decimals, bool grouped) {
    QLocale locale = Polish();
    // When grouped, Polish separates thousands with a space: 1234.5 under "#,##0.00" gives "1
    // 234,50".
    if (!grouped)
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(number, 'f', decimals);
}

// Qt writes a negative amount in brackets, as accounts do; the Polish settings write it with a
// minus sign, "-0,50 zł". An amount that shows as zero takes no sign.
QString Currency(double number) {
    // For example, -0.004 shows as "0,00 zł", which has no digit other than 0, so it takes no
    // sign.
    const QString amount = Polish().toCurrencyString(std::abs(number), QStringLiteral("zł"), 2);
    const bool shownNonZero = std::any_of(amount.begin(), amount.end(),
                                          [](QChar c) { return c.isDigit() && c != QLatin1Char('0'); });
    return number < 0 && shownNonZero ? Polish().negativeSign() + amount : amount;
}

// VB date pattern letters to Qt's: "mm" after "h" means minutes, "nn" always does.
QString DatePattern(const QString& format) {
    // For example, "dd.mm.yyyy hh:nn" gives "dd.MM.yyyy HH:mm": mm comes before any hour, so it is
    // months; hh sets afterHour, and nn is minutes. "hh:mm" gives "HH:mm". Any letter other than
    // m, n and s clears afterHour.
    QString out;
    bool afterHour = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format[i].toLower();
        int run = 1;
        while (i + run < format.size() && format[i + run].toLower() == c)
            ++run;
        QString chunk = format.mid(i, run);
        if (c == QLatin1Char('m'))
            chunk = afterHour ? QString(run, QLatin1Char('m')) : QString(run, QLatin1Char('M'));
        else if (c == QLatin1Char('n'))
            chunk = QString(run, QLatin1Char('m'));
        else if (c == QLatin1Char('h'))
            chunk = QString(run, QLatin1Char('H'));
        if (c == QLatin1Char('h'))
            afterHour = true;
        else if (c.isLetter() && c != QLatin1Char('m') && c != QLatin1Char('n') && c != QLatin1Char('s'))
            afterHour = false;
        out += chunk;
        i += run;
    }
    return out;
}

} // namespace

QString FormatValue(const QVariant& value, const QString& format) {
    if (value.isNull())
        return QString();
    const QString f = format.trimmed();
    const bool isDate = value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate;
    // With no format, doubles show up to 15 significant digits, dates at midnight drop the time,
    // and booleans use the English words.
    if (f.isEmpty()) {
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return Polish().toString(value.toDouble(), 'g', 15);
        if (isDate) {
            const QDateTime dt = AsDateTime(value);
            return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd.MM.yyyy"))
                                            : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        }
        if (value.typeId() == QMetaType::Bool)
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return value.toString();
    }
    // Named formats are matched ignoring case and surrounding blanks.
    const QString name = f.toLower();
    double number = 0;
    if (name == QLatin1String("currency") && AsNumber(value, number))
        return Currency(number);
    if (name == QLatin1String("fixed") && AsNumber(value, number))
        return Number(number, 2, false);
    if (name == QLatin1String("standard") && AsNumber(value, number))
        return Number(number, 2, true);
    // For example, 0.125 gives "12,50%".
    if (name == QLatin1String("percent") && AsNumber(value, number))
        return Number(number * 100, 2, false) + QStringLiteral("%");
    if (name == QLatin1String("general number") && AsNumber(value, number))
        return Polish().toString(number, 'g', 15);
    // Yes/No uses the Polish words.
    if (name == QLatin1String("yes/no"))
        return value.toBool() ? QStringLiteral("Tak") : QStringLiteral("Nie");
    if (name == QLatin1String("true/false"))
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    const QDateTime dt = AsDateTime(value);
    if (name == QLatin1String("short date") && dt.isValid())
        return dt.toString(QStringLiteral("dd.MM.yyyy"));
    if (name == QLatin1String("long date") && dt.isValid())
        return Polish().toString(dt.date(), QLocale::LongFormat);
    // This goes back through the empty format, so a date at midnight shows only the date.
    if (name == QLatin1String("general date") && dt.isValid())
        return FormatValue(dt, QString());
    if (name == QLatin1String("short time") && dt.isValid())
        return dt.toString(QStringLiteral("HH:mm"));
    if (name == QLatin1String("long time") && dt.isValid())
        return dt.toString(QStringLiteral("HH:mm:ss"));
    int decimals = 0;
    bool grouped = false;
    // A number pattern applies only when the value reads as a number; a date value falls through
    // to the date pattern.
    if (NumberPattern(f, decimals, grouped) && AsNumber(value, number))
        return Number(number, decimals, grouped);
    if (isDate && dt.isValid())
        return dt.toString(DatePattern(f));
    // Anything unmatched, such as "Currency" on text that is not a number, shows as it would with
    // no format.
    return FormatValue(value, QString());
}

} // namespace gridex
