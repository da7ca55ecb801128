#pragma once

#include <QString>
#include <QVariant>
#include <memory>

// One named value of an in-memory row, with the DAO type of its source column.
// Rows and the grid manager share fields by reference, as the original objects were.
class CField {
public:
    QVariant Value;
    qint32 DBType = 0; // DAO field type; 0 when none was given
    QString Name;      // the key under which it is stored in its CFields
    bool Required = false;
};

using CFieldPtr = std::shared_ptr<CField>;
