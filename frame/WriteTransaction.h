#pragma once

namespace dao {
class Database;
class Workspace;
} // namespace dao

// A transaction that holds the write lock from a check made for a record form's write until the
// write is done: a check read under it still holds when the record is written. Nothing of it
// stays when its owner goes.
class WriteTransaction {
public:
    WriteTransaction() = default;
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    // Begins a transaction on the workspace and takes the database's write lock.
    void Begin(dao::Workspace& workspace, dao::Database& database);
    // Commits or rolls back what is open; a commit that fails is rolled back and its failure thrown.
    void End(bool commit);
    bool IsOpen() const { return workspace_ != nullptr; }

private:
    dao::Workspace* workspace_ = nullptr;
};
