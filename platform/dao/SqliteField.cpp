/*
 * Exposes one recordset column as a Field. Every property asks the recordset each time, for the
 * column's description or for the current value, so a field holds no copy and follows the current
 * row or the edit buffer. Its column index counts the hidden rowid column and its ordinal does
 * not.
 */
#include "platform/dao/SqliteField.h"

#include "platform/dao/DaoTypes.h"
#include "platform/dao/SqliteRecordset.h"

namespace dao {

SqliteField::SqliteField(SqliteRecordset& recordset, int column, int ordinal)
    : recordset_(recordset), column_(column), ordinal_(ordinal) {}

QString SqliteField::Name() const { return recordset_.Column(column_).Name; }
QVariant SqliteField::Value() const { return recordset_.FieldValue(column_); }
void SqliteField::SetValue(const QVariant& value) { recordset_.SetFieldValue(column_, value); }
int SqliteField::Type() const { return recordset_.Column(column_).Info.Type; }
int SqliteField::Size() const { return recordset_.Column(column_).Info.Size; }
bool SqliteField::Required() const { return recordset_.Column(column_).Info.Required; }
QString SqliteField::SourceTable() const { return recordset_.Column(column_).SourceTable; }
QString SqliteField::SourceField() const { return recordset_.Column(column_).SourceField; }

// Text, memo and binary kinds are variable-length and all others fixed; auto-numbered columns also
// get dbAutoIncrField.
int SqliteField::Attributes() const {
    const RecordsetColumn& c = recordset_.Column(column_);
    const int t = c.Info.Type;
    int attributes = (t == dbText || t == dbMemo || t == dbBinary || t == dbLongBinary) ? dbVariableField : dbFixedField;
    if (c.Info.AutoNumber)
        attributes |= dbAutoIncrField;
    return attributes;
}

} // namespace dao
