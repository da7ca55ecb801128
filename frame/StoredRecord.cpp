/*
 * Answers whether a row read earlier is still in its table by counting the rows whose key column
 * equals the id, on the program-wide connection or on one the caller gives. StillStored adds the
 * deleted-record message when the count is zero, and the Tell functions show the engine's own
 * descriptions as critical messages.
 */
#include "frame/StoredRecord.h"

#include "frame/ProgramValues.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqliteFailure.h"
#include "platform/forms/Ui.h"

namespace StoredRecord {

bool IsStored(const QString& table, const QString& key, int id) { return IsStored(*MainModule::dbMain, table, key, id); }

bool IsStored(dao::Database& db, const QString& table, const QString& key, const QVariant& id) {
    // Only the id is bound as a parameter; table and key go into the SQL text as they stand, which
    // is why a "(SELECT …)" works as a table. count(*) returns one row even when nothing matches.
    dao::RecordsetPtr rs = db.OpenRecordset(
        QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE ") + key + QStringLiteral(" = ?"),
        QVariantList{id}, dao::dbOpenSnapshot);
    const bool stored = rs->Fields(0).Value().toInt() > 0;
    rs->Close();
    return stored;
}

bool StillStored(const QString& table, const QString& key, int id) {
    if (IsStored(table, key, id))
        return true;
    TellDeleted();
    return false;
}

// Shown as a record form shows a failure of its own write: the engine's description, critical.
void TellDeleted() { forms::MsgBox(dao::JetDescription(dao::errRecordDeleted), forms::vbCritical); }

void TellChanged() { forms::MsgBox(dao::JetDescription(dao::errChangedByOthers), forms::vbCritical); }

} // namespace StoredRecord
