#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/SqliteConnection.h"
#include "platform/dao/SqliteWorkspace.h"
#include "support/ChildTest.h"

// Another workstation that runs one statement on the database and ends: a test of the program, named
// by the caller, whose body is RunStatementAsChild; RunStatementElsewhere runs it in a process of
// its own and waits for it.
namespace testsupport {

inline void RunStatementElsewhere(const QString& childTest, const QString& database, const QString& sql) {
    RunChildTest(childTest, {{QStringLiteral("VELMORA_ELSEWHERE_DB"), database},
                             {QStringLiteral("VELMORA_ELSEWHERE_SQL"), sql}});
}

// The child's body: false when this process is no such child (the test then skips).
inline bool RunStatementAsChild() {
    const QString file = qEnvironmentVariable("VELMORA_ELSEWHERE_DB");
    if (file.isEmpty())
        return false;
    dao::SqliteConnection::SetLockTimeout(2000);
    dao::SqliteWorkspace w(QStringLiteral("Druga"), QStringLiteral("QZVAdmin"));
    dao::DatabasePtr d = w.OpenDatabase(file);
    d->Execute(qEnvironmentVariable("VELMORA_ELSEWHERE_SQL"), dao::dbFailOnError);
    d->Close();
    w.Close();
    return true;
}

} // namespace testsupport
