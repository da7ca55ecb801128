#pragma once

#include "platform/navigator/XField.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace navigator {

// Builds Jet conditions from values the employee typed. Values only ever become literals
// (quotes doubled, numbers and dates parsed), names only bracketed identifiers, so typed text
// can never change what the statement does.
class FilterCondition {
public:
    // "[name]"; a name holding a bracket is refused (error 3265).
    static QString Identifier(const QString& name);
    // A literal of the DAO type: 'text' with quotes doubled, 12.5, #2026-12-14#, -1/0.
    // A text that is no number or date of that type fails with error 13 (type mismatch).
    static QString Literal(const QVariant& value, int daoType);
    // One item: text columns match the beginning ("LIKE 'abc*'"), other types equality.
    static QString ItemCondition(const FilterItem& item, int daoType);
    // The items joined with " AND "; empty when there are none. typeOf gives each field's DAO type.
    template <typename TypeOf>
    static QString Build(const QList<FilterItem>& items, TypeOf typeOf) {
        QString sql;
        for (const FilterItem& item : items) {
            if (!sql.isEmpty())
                sql += QStringLiteral(" AND ");
            sql += ItemCondition(item, typeOf(item.FieldName));
        }
        return sql;
    }
    // A typed value in the Polish format (decimal comma, 14.12.2026) for a DAO type; Null for empty text.
    static QVariant Parse(const QString& text, int daoType);
};

} // namespace navigator
