/*
 * Turns a Jet error number and its message into a thrown DaoError whose source is "DAO.Database".
 */
#include "platform/dao/jet/JetSqlError.h"

#include "platform/dao/DaoError.h"

namespace dao::jet {

void ThrowJetSqlError(int number, const QString& description) {
    throw DaoError(number, QStringLiteral("DAO.Database"), description);
}

} // namespace dao::jet
