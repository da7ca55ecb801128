#pragma once

#include "platform/dao/EngineError.h"
#include "platform/vb/VbError.h"

namespace dao {

// A failure of the database layer. Raising one also replaces the engine's error list.
class DaoError : public vb::VbError {
public:
    // Source such as "DAO.Database", "DAO.Recordset", "DAO.Workspace".
    DaoError(int number, const QString& source, const QString& description);
    // With an engine error list of several entries (the first is the most specific).
    DaoError(const QString& source, QList<EngineError> errors);
};

// Jet error numbers the program relies on.
enum JetError : int {
    errOverflow = 6,
    errLockTimeout = 1222,
    errUpdateWithoutEdit = 3020,
    errNoCurrentRecord = 3021,
    errDuplicate = 3022,
    errWorkgroupFile = 3028,
    errBadAccount = 3029,
    errReadOnlyDatabase = 3027,
    errObjectExists = 3010,
    errTableExists = 3010,
    errHeldExclusively = 3045,
    errNotADatabase = 3343,
    errReadOnlyFolder = 3356,
    errNoSuchObject = 3078,
    errFieldTooLong = 3163,
    errRecordDeleted = 3167,
    errChangedByOthers = 3197,
    errRelationNoParent = 3201,
    errRelationHasChildren = 3200,
    errItemNotFound = 3265,
    errRequired = 3314,
    errZeroLength = 3315,
};

} // namespace dao
