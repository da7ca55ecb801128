/*
 * Checks whether a contract number is already used by a stored contract other than the given one,
 * through a snapshot query on MERWASTY.
 */
#include "deposits/ContractNumbers.h"

#include "platform/dao/DaoTypes.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

bool ContractNumbers::Taken(dao::Database& db, const QString& number, int exceptId) {
    dao::RecordsetPtr rs =
        db.OpenRecordset(QStringLiteral("SELECT merwast_id FROM MERWASTY WHERE numer = ? AND merwast_id <> ?"),
                         QVariantList{number, exceptId}, dao::dbOpenSnapshot);
    // Any row found means another contract holds the number.
    const bool taken = !rs->EOF_();
    rs->Close();
    return taken;
}
