#pragma once

#include "platform/dao/Field.h"

namespace dao {

class SqliteRecordset;

// A field of a SqliteRecordset: a view of one column of its current row or edit buffer.
class SqliteField : public Field {
public:
    SqliteField(SqliteRecordset& recordset, int column, int ordinal);

    QString Name() const override;
    QVariant Value() const override;
    void SetValue(const QVariant& value) override;
    int Type() const override;
    int Size() const override;
    int Attributes() const override;
    bool Required() const override;
    QString SourceTable() const override;
    QString SourceField() const override;
    int OrdinalPosition() const override { return ordinal_; }

private:
    SqliteRecordset& recordset_;
    int column_;
    int ordinal_;
};

} // namespace dao
