/*
 * Database helpers for basCommon. One checks whether a value is present in a column, one reads the
 * last identity value as an int, and one opens a recordset, retrying on lock timeouts. Failures
 * are handled differently: the first shows a message and returns false, the second re-raises under
 * the same number, and the third re-raises.
 */
#include "frame/basCommonDb.h"

#include "frame/basCommonErrors.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoError.h"
#include "platform/forms/Ui.h"
#include "platform/vb/ErrObject.h"

#include <limits>

namespace basCommon {

// Returns true when at least one row matches, that is, when the value is already present. The
// value is placed into the SQL text as given, so a text value must arrive quoted, for example
// 'ABC'.
bool CheckUniqueField(dao::Database& db, const QString& table, const QString& column, const QString& value,
                      const QString& furtherCondition) {
    try {
        QString sql = QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + column + QStringLiteral(" = ") + value;
        if (!furtherCondition.isEmpty())
            sql += QStringLiteral(" AND ") + furtherCondition;
        dao::RecordsetPtr rs = db.OpenRecordset(sql);
        const bool exists = !rs->EOF_();
        rs->Close();
        return exists;
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        forms::MsgBox(QStringLiteral("Wystąpił błąd w funkcji 'CheckUniqueField' : ") + GetErrorDescription(), forms::vbOKOnly);
        return false;
    }
}

int GetLastIdentity(dao::Database& db, const QString&, const QString&) {
    try {
        // As a pass-through snapshot, the statement goes to the server unchanged.
        dao::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT @@IDENTITY"), dao::dbOpenSnapshot, dao::dbSQLPassThrough);
        const QVariant value = rs->Fields(0).Value();
        rs->Close();
        if (value.isNull())
            return 0;
        const qint64 id = value.toLongLong();
        // A value outside int, for example 3000000000, raises the overflow error. A null result
        // gives 0.
        if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max())
            throw vb::VbError(dao::errOverflow, QStringLiteral("Velmora"));
        return int(id);
    } catch (const vb::VbError& e) {
        // Passed on under the same number only, as a re-raised error is.
        throw vb::VbError(e.Number(), QStringLiteral("Velmora"), QStringLiteral("Błąd zdefiniowany przez aplikację lub obiekt"));
    }
}

// Only a failure whose source is DAO.Database and whose first engine error is a lock timeout is
// retried, immediately and at most 100 attempts in all. The 100th timeout is re-raised, as is any
// other error at once.
dao::RecordsetPtr OpenRecordsetRetry(dao::Database& db, const QString& statement, int type, int options) {
    int lockTimeouts = 0;
    for (;;) {
        try {
            return db.OpenRecordset(statement, type, options);
        } catch (const vb::VbError& e) {
            const auto& errors = dao::DBEngine::Errors();
            const bool lockTimeout = e.Source() == u"DAO.Database" && !errors.isEmpty() &&
                                     errors.first().Number == dao::errLockTimeout;
            if (!lockTimeout || ++lockTimeouts >= 100)
                throw;
        }
    }
}

} // namespace basCommon
