#pragma once

namespace dao {

class Database;

// Holds one read transaction over a group of reads on a database, so that they see one state of
// the file and each statement does not take and give back the read lock on its own. Inside a
// transaction already open it does nothing. Only reads may run within it.
class ReadScope {
public:
    explicit ReadScope(Database& db);
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    Database& db_;
    bool own_ = false;
};

} // namespace dao
