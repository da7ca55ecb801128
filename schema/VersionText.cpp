#include "schema/modAktualizacje.h"

#include <QLocale>

namespace modAktualizacje {

// The common routine of this name is not in the tree yet; this reads the same way for versions.
double ParseNumber(const QString& text) {
    QString s = text;
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    if (comma >= 0)
        s[comma] = QLatin1Char('.');
    QString number;
    bool digits = false, point = false, exponent = false;
    for (const QChar c : s) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'))
            continue;
        if ((c == QLatin1Char('+') || c == QLatin1Char('-')) &&
            (number.isEmpty() || number.endsWith(QLatin1Char('e')))) {
            number += c;
        } else if (c.isDigit() && c.unicode() < 128) {
            number += c;
            digits = true;
        } else if (c == QLatin1Char('.') && !point && !exponent) {
            number += c;
            point = true;
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E') || c == QLatin1Char('d') || c == QLatin1Char('D')) &&
                   digits && !exponent) {
            number += QLatin1Char('e');
            exponent = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    // Drop an exponent or sign that no digit followed.
    while (!number.isEmpty() && !number.back().isDigit() && number.back() != QLatin1Char('.'))
        number.chop(1);
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0;
}

QString VersionText(double version) {
    return QLocale(QLocale::Polish, QLocale::Poland).toString(version / 100, 'g', QLocale::FloatingPointShortest);
}

} // namespace modAktualizacje
