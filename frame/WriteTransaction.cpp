/*
 * Holds a workspace transaction and the database's write lock between Begin and End. workspace_ is
 * the only state: it is non-null just while a transaction is open, and End clears it before
 * committing or rolling back, so a second End or the destructor does nothing.
 */
#include "frame/WriteTransaction.h"

#include "frame/ErrorGuard.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"

#include <utility>

WriteTransaction::~WriteTransaction() {
    OnErrorResumeNext([&] { End(false); });
}

void WriteTransaction::Begin(dao::Workspace& workspace, dao::Database& database) {
    End(false);
    workspace.BeginTrans();
    workspace_ = &workspace;
    database.TakeWriteLock();
}

void WriteTransaction::End(bool commit) {
    dao::Workspace* workspace = std::exchange(workspace_, nullptr);
    if (!workspace)
        return;
    if (!commit) {
        workspace->Rollback();
        return;
    }
    try {
        workspace->CommitTrans();
    } catch (...) {
        OnErrorResumeNext([&] { workspace->Rollback(); });
        throw;
    }
}
