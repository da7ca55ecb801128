#pragma once

#include <QString>
#include <QVariant>
#include <memory>

namespace dao {

class Recordset;

// A column of an open recordset's current row. Value() of a null column is a null QVariant.
// Dates come as QDateTime, Yes/No as bool, Integer/Long as int, Currency/Double as double, Text/Memo as QString.
class Field {
public:
    virtual ~Field() = default;
    virtual QString Name() const = 0;
    virtual QVariant Value() const = 0;
    virtual void SetValue(const QVariant& value) = 0; // needs Edit/AddNew on the recordset, else 3020
    virtual int Type() const = 0;                     // DataType
    virtual int Size() const = 0;
    virtual int Attributes() const = 0;               // dbAutoIncrField for an AutoNumber column
    virtual bool Required() const = 0;
    virtual QString SourceTable() const = 0;
    virtual QString SourceField() const = 0;
    virtual int OrdinalPosition() const = 0;
};

} // namespace dao
