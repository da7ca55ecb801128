/*
 * Turns a cell value into the Jet SQL literal chosen by its column's DAO type. Yes/No and the
 * number types accept only values that read as such and throw VbError otherwise. Date and time
 * types parse the value first and then format it. Every other type is quoted text. IsNumberType is
 * the shared test of which types hold numbers; the column totals use it as well.
 */
#include "grid/SqlLiteral.h"

#include "frame/basCommonSql.h"
#include "platform/dao/DaoTypes.h"
#include "platform/vb/VbError.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace {

// DAO types without a name in the layer.
constexpr int dbNumeric = 19;
constexpr int dbFloat = 21;
constexpr int dbTime = 22;
constexpr int dbTimeStamp = 23;

// Throws so that no statement is built from the value; being noreturn, it lets the helpers below
// end without a return.
[[noreturn]] void Refuse() {
    throw vb::VbError(3421, QStringLiteral("CJanus.SqlLiteral"),
                      QStringLiteral("Niepoprawna wartość w komórce."));
}

QString NumberLiteral(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (!std::isfinite(d)) Refuse();
        // Seventeen significant digits read back as the same double; infinity and NaN have no
        // literal and are refused.
        return QString::number(d, 'g', 17);
    }
    default:
        break;
    }
    // Typed text: digits with one decimal comma or point and a sign, nothing else.
    QString text = value.toString().trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    // After the comma becomes a point, " -12,5 " gives -12.5 and .5 passes, while 1e3, 1 000 or
    // 12,5,0 are refused.
    static const QRegularExpression number(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!number.match(text).hasMatch()) Refuse();
    return text;
}

QString BooleanLiteral(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    const QString text = value.toString().trimmed();
    // Both 1 and -1 read as True; any other text, such as yes, is refused.
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || text == QLatin1String("-1") ||
        text == QLatin1String("1"))
        return QStringLiteral("True");
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0"))
        return QStringLiteral("False");
    Refuse();
}

QDateTime DateValue(const QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime();
    // A plain date gets midnight, so its literal ends in 00:00:00.
    if (value.typeId() == QMetaType::QDate) return QDateTime(value.toDate(), QTime(0, 0));
    if (const auto parsed = basCommon::DateFromText(value.toString().trimmed())) return *parsed;
    Refuse();
}

} // namespace

bool IsNumberType(int type) {
    switch (type) {
    case dao::dbByte:
    case dao::dbInteger:
    case dao::dbLong:
    case dao::dbCurrency:
    case dao::dbSingle:
    case dao::dbDouble:
    case dao::dbBigInt:
    case dbNumeric:
    case dao::dbDecimal:
    case dbFloat:
        return true;
    default:
        return false;
    }
}

QString SqlLiteral(int daoType, const QVariant& value) {
    if (daoType == dao::dbBoolean) return BooleanLiteral(value);
    if (IsNumberType(daoType)) return NumberLiteral(value);
    if (daoType == dao::dbDate)
        return QLatin1Char('#') + DateValue(value).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
               QLatin1Char('#');
    if (daoType == dbTime) return basCommon::SqlTime(QVariant(DateValue(value)));
    if (daoType == dbTimeStamp) return basCommon::SqlDateTime(QVariant(DateValue(value)));
    // Every other type, including any type not listed above, is written as quoted text.
    return QLatin1Char('\'') + basCommon::SqlEscapeQuotes(value.toString()) + QLatin1Char('\'');
}
