/*
 * Turns typed values and field names into pieces of Jet conditions. Field names become bracketed
 * identifiers, and values are parsed from Polish-format text by DAO type and rendered as literals.
 * ItemCondition joins one field and its value with LIKE or =, and the header's Build chains such
 * items with AND. Text that does not fit the type raises error 13.
 */
#include "platform/navigator/FilterCondition.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/DaoTypes.h"
#include "platform/vb/DateRange.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace navigator {

namespace {
// Every parse failure is reported as error 13 with the source "XForm" and the offending trimmed
// text appended.
[[noreturn]] void TypeMismatch(const QString& text) {
    throw vb::VbError(13, QStringLiteral("XForm"), QStringLiteral("Niezgodność typów: ") + text);
}

bool IsTextType(int t) { return t == dao::dbText || t == dao::dbMemo; }
bool IsIntegerType(int t) { return t == dao::dbByte || t == dao::dbInteger || t == dao::dbLong || t == dao::dbBigInt; }
bool IsRealType(int t) { return t == dao::dbCurrency || t == dao::dbSingle || t == dao::dbDouble || t == dao::dbDecimal; }
} // namespace

// A bracket inside the name could end the identifier early, so it is refused instead of escaped.
// For example, "Nazwa" gives "[Nazwa]".
QString FilterCondition::Identifier(const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1Char('[')) || name.contains(QLatin1Char(']')))
        throw dao::DaoError(dao::errItemNotFound, QStringLiteral("XForm"),
                            QStringLiteral("Nieprawidłowa nazwa pola: ") + name);
    return QLatin1Char('[') + name + QLatin1Char(']');
}

QVariant FilterCondition::Parse(const QString& text, int daoType) {
    const QString t = text.trimmed();
    // Blank or whitespace-only text becomes an empty QVariant, which Literal writes as Null. Text
    // types return the text untrimmed.
    if (t.isEmpty())
        return QVariant();
    if (IsTextType(daoType))
        return text;
    const QLocale pl(QLocale::Polish, QLocale::Poland);
    bool ok = false;
    if (IsIntegerType(daoType)) {
        const qlonglong v = t.toLongLong(&ok);
        if (!ok)
            TypeMismatch(t);
        return daoType == dao::dbBigInt ? QVariant(v) : QVariant(int(v));
    }
    if (IsRealType(daoType)) {
        double v = pl.toDouble(t, &ok);
        if (!ok)
            v = t.toDouble(&ok);
        if (!ok)
            TypeMismatch(t);
        return v;
    }
    if (daoType == dao::dbDate) {
        // The formats are tried in order, and the first valid result within the VB date range
        // wins. "14.12.2026" fails both time formats, matches d.M.yyyy and gets a midnight time.
        for (const QString& f : {QStringLiteral("dd.MM.yyyy HH:mm:ss"), QStringLiteral("dd.MM.yyyy HH:mm"),
                                 QStringLiteral("d.M.yyyy"), QStringLiteral("yyyy-MM-dd")}) {
            const QDateTime dt = QDateTime::fromString(t, f);
            if (dt.isValid() && vb::InDateRange(dt.date()))
                return dt;
        }
        TypeMismatch(t);
    }
    // Polish and English words and the VB true value -1 are accepted, in any case.
    if (daoType == dao::dbBoolean) {
        const QString l = t.toLower();
        if (l == QLatin1String("tak") || l == QLatin1String("true") || l == QLatin1String("-1") || l == QLatin1String("1"))
            return true;
        if (l == QLatin1String("nie") || l == QLatin1String("false") || l == QLatin1String("0"))
            return false;
        TypeMismatch(t);
    }
    return text;
}

QString FilterCondition::Literal(const QVariant& value, int daoType) {
    if (!value.isValid() || value.isNull())
        return QStringLiteral("Null");
    // A string for a non-text type goes through Parse first, so text that does not fit the type
    // throws error 13 here rather than reaching the statement.
    const QVariant v = value.typeId() == QMetaType::QString && !IsTextType(daoType) ? Parse(value.toString(), daoType)
                                                                                    : value;
    if (IsIntegerType(daoType))
        return QString::number(v.toLongLong());
    // Fifteen significant digits keep a double's value without a locale comma; 12.5 becomes
    // "12.5".
    if (IsRealType(daoType))
        return QString::number(v.toDouble(), 'g', 15);
    if (daoType == dao::dbDate) {
        const QDateTime dt = v.toDateTime();
        // A midnight time is written as a date alone, so 14.12.2026 gives #2026-12-14#; any other
        // time keeps hours, minutes and seconds.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("'#'yyyy-MM-dd'#'"));
        return dt.toString(QStringLiteral("'#'yyyy-MM-dd HH:mm:ss'#'"));
    }
    if (daoType == dao::dbBoolean)
        return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    QString text = v.toString();
    // Single quotes are doubled inside the quoted literal, so O'Brien becomes 'O''Brien'.
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString FilterCondition::ItemCondition(const FilterItem& item, int daoType) {
    if (IsTextType(daoType)) {
        QString pattern = item.Value;
        // A star is appended unless the value already ends with one, so "abc" gives "[Nazwa] LIKE
        // 'abc*'". Other pattern characters the employee types pass through unchanged.
        if (!pattern.endsWith(QLatin1Char('*')))
            pattern += QLatin1Char('*');
        return Identifier(item.FieldName) + QStringLiteral(" LIKE ") + Literal(pattern, daoType);
    }
    return Identifier(item.FieldName) + QStringLiteral(" = ") + Literal(item.Value, daoType);
}

} // namespace navigator
