/*
 * Builds one SQL condition from a criterion's text. Condition escapes quotes, strips the
 * comparison operator, and branches on the DAO type. Types 8 and 23 try keywords, a date or hour
 * literal, and "od"/"do" ranges. Types 10, 12 and 18 get a LIKE pattern. Other types take TAK, NIE
 * and numbers. Text that fits no branch is compared as a quoted literal. ValueListCondition serves
 * columns with a value list and matches the text against the list's items.
 */
#include "filters/FilterCriterion.h"

#include "frame/basCommonSql.h"

#include <QRegularExpression>

namespace FilterCriterion {
namespace {

QString D(const QVariant& x) { return basCommon::SqlDateQuoted(x, false); }
QString T(const QVariant& x) { return basCommon::SqlHourMinute(x, false); }

QString Range(const QString& column, const QDate& from, const QDate& to) {
    return column + QStringLiteral(" >= ") + D(from) + QStringLiteral(" AND ") + column + QStringLiteral(" <= ") + D(to);
}

QString NoCondition(const QString& column) {
    return QStringLiteral(" ( ") + column + QStringLiteral(" = 0 or ") + column + QStringLiteral(" IS NULL ) ");
}

// The whole lower-cased text must equal a keyword. The week runs Monday to Sunday: with today a
// Wednesday (dayOfWeek 3), Monday is today minus 2 days.
std::optional<QString> KeywordCondition(const QString& lower, const QString& column, const QDate& today) {
    if (lower == QStringLiteral("dziś"))
        return column + QStringLiteral(" = ") + D(today);
    if (lower == QStringLiteral("tydzień")) {
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        return Range(column, monday, monday.addDays(6));
    }
    // One month start serves both month keywords: "miesiąc" runs from the 1st to the day before
    // the next month's 1st (1 to 30 in a 30-day month), and "miesiąc poprzedni" from the previous
    // month's 1st to the day before this month's 1st.
    const QDate firstOfMonth(today.year(), today.month(), 1);
    if (lower == QStringLiteral("miesiąc"))
        return Range(column, firstOfMonth, firstOfMonth.addMonths(1).addDays(-1));
    if (lower == QStringLiteral("miesiąc poprzedni"))
        return Range(column, firstOfMonth.addMonths(-1), firstOfMonth.addDays(-1));
    if (lower == QStringLiteral("+/- 7 dni"))
        return Range(column, today.addDays(-7), today.addDays(7));
    if (lower == QStringLiteral("rok"))
        return Range(column, QDate(today.year(), 1, 1), QDate(today.year(), 12, 31));
    return std::nullopt;
}

// The literal of a range end: a time alone, a date, or a whole hour; nothing for other text.
std::optional<QString> RangeEnd(const QString& x) {
    // A bare number becomes a whole hour: "8" gives T("8:00").
    if (const auto date = basCommon::DateFromText(x)) {
        // Up to 31.12.1899 the value is a time of day.
        if (*date <= QDateTime(QDate(1899, 12, 31), QTime(0, 0)))
            return T(x);
        return D(x);
    }
    if (IsNumber(x))
        return T(x + QStringLiteral(":00"));
    return std::nullopt;
}

// The text keeps its operator while t has it stripped. A parsed date in year 1899 counts as a time
// alone. Example "od 8 do 16": "od " gives column >= T("8:00") and "do " appends AND column <=
// T("16:00"). A found "od " replaces any hour condition made from the number.
std::optional<QString> DateCondition(const QString& text, const QString& t, const QString& op, const QString& column,
                                     const QDate& today) {
    if (text.isEmpty()) // a handler of the list emptied it: the plain comparison
        return std::nullopt;
    if (auto keyword = KeywordCondition(text.toLower(), column, today))
        return keyword;
    if (const auto date = basCommon::DateFromText(t))
        return column + op + (date->date().year() != 1899 ? D(t) : T(t));
    QString condition;
    if (IsNumber(t)) {
        const double hour = QString(t).replace(u',', u'.').toDouble();
        // A number outside 0 to under 24 makes no hour condition.
        if (hour >= 0 && hour < 24)
            condition = column + op + T(t + QStringLiteral(":00"));
    }
    const QString from = QStringLiteral("od ");
    if (const int p = text.indexOf(from); p >= 0) {
        const QString rest = text.mid(p + from.size());
        const int blank = rest.indexOf(u' ');
        if (const auto literal = RangeEnd(blank >= 0 ? rest.left(blank) : rest))
            condition = column + QStringLiteral(" >= ") + *literal;
    }
    const QString to = QStringLiteral("do ");
    if (const int r = text.indexOf(to); r >= 0) {
        if (const auto literal = RangeEnd(text.mid(r + to.size())))
            condition += (condition.isEmpty() ? QString() : QStringLiteral(" AND ")) + column + QStringLiteral(" <= ") + *literal;
    }
    if (condition.isEmpty())
        return std::nullopt;
    return condition;
}

} // namespace

// Two-character operators are checked before "<" and ">", so ">=100" yields " >= " and leaves
// "100" rather than being read as ">". With no operator, every "=" is removed and " = " is
// returned.
QString ExtractOperator(QString& text) {
    for (const char* op : {"<>", "<=", ">=", "<", ">"}) {
        const QString found = QLatin1String(op);
        if (text.contains(found)) {
            text.remove(found);
            return u' ' + found + u' ';
        }
    }
    text.remove(u'=');
    return QStringLiteral(" = ");
}

bool IsNumber(const QString& text) {
    // Anchored at both ends: "-2" and "1,5" match, "1.2.3" and "1e3" do not.
    static const QRegularExpression number(QStringLiteral("^[+-]?\\d+([.,]\\d+)?$"));
    return number.match(text).hasMatch();
}

// TAK and NIE ignore case; item texts must match exactly, and the first matching item wins.
QString ValueListCondition(const QString& text, const QString& column, const QList<ValueListItem>& items,
                           bool& matched) {
    matched = true;
    const QString upper = text.toUpper();
    if (upper == QStringLiteral("TAK"))
        return column + QStringLiteral(" <> 0");
    if (upper == QStringLiteral("NIE"))
        return NoCondition(column);
    for (const ValueListItem& item : items) {
        if (item.Text != text)
            continue;
        // The stored value as a literal of its own type.
        const QVariant& v = item.Value;
        // The value is left unquoted only when it is a non-null, non-string variant convertible to
        // double whose text passes IsNumber; anything else is quoted with its quotes escaped.
        const bool numeric = v.typeId() != QMetaType::QString && v.canConvert<double>() && !v.isNull();
        const QString literal = numeric && IsNumber(v.toString())
                                    ? v.toString()
                                    : u'\'' + basCommon::SqlEscapeQuotes(v.toString()) + u'\'';
        return column + QStringLiteral(" = ") + literal;
    }
    matched = false;
    return QString();
}

// Quotes are escaped before the operator is stripped. An unknown type (-1) takes the last branch,
// so TAK, NIE and numbers apply there too.
QString Condition(const QString& text, const QString& column, std::optional<int> daoType, qint16 matchingType,
                  const QDate& today) {
    QString t = basCommon::SqlEscapeQuotes(text);
    const QString op = ExtractOperator(t);
    const int type = daoType.value_or(-1);
    if (type == 8 || type == 23) {
        if (auto condition = DateCondition(text, t, op, column, today))
            return *condition;
    } else if (type == 10 || type == 12 || type == 18) {
        const QString pattern = basCommon::MakeLikePattern(t, false, matchingType);
        // Only " = " becomes LIKE; other operators compare against the pattern as a quoted string.
        return column + (op == QStringLiteral(" = ") ? QStringLiteral(" like ") : op) + u'\'' + pattern + u'\'';
    } else {
        const QString upper = text.toUpper();
        if (upper == QStringLiteral("TAK"))
            return column + QStringLiteral(" <> 0");
        if (upper == QStringLiteral("NIE"))
            return NoCondition(column);
        if (IsNumber(t))
            return column + op + QString(t).replace(u',', u'.');
    }
    // Reached by date types DateCondition could not read and by non-numbers of other types.
    return column + op + u'\'' + t + u'\'';
}

} // namespace FilterCriterion
