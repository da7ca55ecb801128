#include "platform/dao/jet/JetTranslator.h"

namespace dao::jet {

// Jet's TOP n returns every row that sorts no later than the n-th one, ties included. Written
// as a condition on the ORDER BY keys against the n-th row's keys (each read once by SQLite as
// an uncorrelated sub-query); when there are fewer than n rows every row is kept.
QString JetTranslator::TopWithTies(Core core, const QString& top, const QStringList& order,
                                   const QList<bool>& descending) const {
    QStringList items;
    for (int i = 0; i < order.size(); ++i)
        items << order[i] + (descending[i] ? QStringLiteral(" DESC") : QString());
    const QString orderBy = QStringLiteral(" ORDER BY ") + items.join(QStringLiteral(", "));
    const int offset = qMax(0, top.toInt() - 1);
    const QString rows = core.from + (core.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + core.where) + core.tail;
    const auto nth = [&](const QString& key) {
        return QStringLiteral("(SELECT ") + key + rows + orderBy + QStringLiteral(" LIMIT 1 OFFSET %1)").arg(offset);
    };
    // Row i sorts before the n-th row on key k, NULLs first as SQLite and Jet sort them.
    const auto before = [&](int k) {
        const QString key = order[k];
        const QString value = nth(key);
        return descending[k] ? QStringLiteral("(%1 > %2 OR (%1 IS NOT NULL AND %2 IS NULL))").arg(key, value)
                             : QStringLiteral("(%1 < %2 OR (%1 IS NULL AND %2 IS NOT NULL))").arg(key, value);
    };
    const auto same = [&](int k) { return QStringLiteral("(%1 IS %2)").arg(order[k], nth(order[k])); };
    QStringList alternatives;
    QStringList equalSoFar;
    for (int k = 0; k < order.size(); ++k) {
        alternatives << QLatin1Char('(') + (equalSoFar + QStringList{before(k)}).join(QStringLiteral(" AND ")) +
                            QLatin1Char(')');
        equalSoFar << same(k);
    }
    alternatives << QLatin1Char('(') + equalSoFar.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    const QString fewer = QStringLiteral("NOT EXISTS (SELECT 1") + rows + QStringLiteral(" LIMIT 1 OFFSET %1)").arg(offset);
    const QString condition = QStringLiteral("(") + fewer + QStringLiteral(" OR ") + alternatives.join(QStringLiteral(" OR ")) +
                              QLatin1Char(')');
    if (core.grouped)
        core.tail += (core.tail.contains(QStringLiteral(" HAVING ")) ? QStringLiteral(" AND ") : QStringLiteral(" HAVING ")) +
                     condition;
    else
        core.where = core.where.isEmpty() ? condition : QLatin1Char('(') + core.where + QStringLiteral(") AND ") + condition;
    return core.Sql() + orderBy;
}

} // namespace dao::jet
