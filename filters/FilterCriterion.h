#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The filter language of every list: one criterion typed for one column becomes one condition
// of Jet SQL on that column. No typed text reaches the SQL but as a quoted literal, a LIKE
// pattern, a re-formatted number or a date literal.
namespace FilterCriterion {

struct ValueListItem {
    QVariant Value;
    QString Text;
};

// Finds the comparison operator ("<>", "<=", ">=", "<", ">", else "=") and removes every
// occurrence of it from the text; returns it with a blank on each side.
QString ExtractOperator(QString& text);

// A number as the filter reads one: sign, digits, one decimal comma or point.
bool IsNumber(const QString& text);

// The condition for a column with a value list: TAK, NIE or an item's exact text; matched is
// false (and the result empty) when the text names no item.
QString ValueListCondition(const QString& text, const QString& column, const QList<ValueListItem>& items,
                           bool& matched);

// The condition for a column of the given DAO type (none when it could not be found). An empty
// criterion gives none before it gets here; a text a list's handler emptied is compared as it is
// ("column = ''" outside text columns). A bad hour after "od " or "do ", or a fractional hour,
// throws error 13.
QString Condition(const QString& text, const QString& column, std::optional<int> daoType, qint16 matchingType,
                  const QDate& today);

} // namespace FilterCriterion
