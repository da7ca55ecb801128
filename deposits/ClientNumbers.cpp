/*
 * Checks whether a client number is already stored by opening a snapshot of the matching KLIENCI
 * rows and looking for any row.
 */
#include "deposits/ClientNumbers.h"

#include "platform/dao/DaoTypes.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

bool ClientNumbers::Taken(dao::Database& db, const QString& number) {
    dao::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT klient_id FROM KLIENCI WHERE numer = ?"),
                                            QVariantList{number}, dao::dbOpenSnapshot);
    // Any row found means the number is taken.
    const bool taken = !rs->EOF_();
    rs->Close();
    return taken;
}
