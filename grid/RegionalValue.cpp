/*
 * Converts cell values between QVariant and the Polish regional text forms. Text writes a value as
 * text. Number and IsNumeric read numbers with the decimal comma. IsDate accepts date and time
 * values, or a text that the common date parser reads.
 */
#include "grid/RegionalValue.h"

#include "frame/basCommonSql.h"
#include "platform/vb/VbText.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace RegionalValue {

QString Text(const QVariant& value) {
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits, then the point becomes a comma: 1234.5 gives 1234,5.
        return QString::number(value.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime at = value.toDateTime();
        // A midnight time drops out, so a date held as a QDateTime reads like a QDate.
        if (at.time() == QTime(0, 0))
            return at.date().toString(QStringLiteral("dd.MM.yyyy"));
        return at.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    default:
        return value.toString();
    }
}

std::optional<double> Number(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    if (vb::IsNumericType(value))
        return value.toDouble();
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    bool ok = false;
    // The whole trimmed text must parse under the Polish locale: 12,5 gives 12.5, while 12abc
    // gives nothing.
    const double number = polish.toDouble(text, &ok);
    if (ok)
        return number;
    return std::nullopt;
}

bool IsNumeric(const QVariant& value) {
    const std::optional<double> number = Number(value);
    // A double holding infinity or NaN is still a Number but does not count as numeric here.
    return number && std::isfinite(*number);
}

bool IsDate(const QVariant& value) {
    if (value.isNull())
        return false;
    switch (value.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return true;
    case QMetaType::QString:
        return basCommon::DateFromText(value.toString()).has_value();
    default:
        return false;
    }
}

} // namespace RegionalValue
