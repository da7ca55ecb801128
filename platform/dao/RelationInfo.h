#pragma once

#include <QString>
#include <QStringList>

namespace dao {

// What the catalog keeps of one relation: Fields of Table (the primary side) pair up with
// ForeignFields of ForeignTable in order.
struct RelationInfo {
    QString Name;
    QString Table;
    QString ForeignTable;
    int Attributes = 0;
    QStringList Fields;
    QStringList ForeignFields;
};

} // namespace dao
