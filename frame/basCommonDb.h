#pragma once

#include "platform/dao/Database.h"

#include <QString>

namespace basCommon {

// True when a row of table has column = value (a ready literal) and, when given, the further condition.
// A failure shows "Wystąpił błąd w funkcji 'CheckUniqueField' : " with the error's description and gives false.
bool CheckUniqueField(dao::Database& db, const QString& table, const QString& column, const QString& value,
                      const QString& furtherCondition = QString());

// The AutoNumber value the last insert on this database's connection produced ("SELECT @@IDENTITY"); 0 for Null.
// idField and table are not used. A failure is passed on under its own number.
int GetLastIdentity(dao::Database& db, const QString& idField = QString(), const QString& table = QString());

// Opens a recordset; a lock time-out (source "DAO.Database", first engine error 1222) is retried at once,
// and the 100th one in a call is passed on like any other failure.
dao::RecordsetPtr OpenRecordsetRetry(dao::Database& db, const QString& statement, int type = 0, int options = 0);

} // namespace basCommon
