#pragma once

#include <QString>

struct sqlite3;

namespace dao {

// Makes a group of writes atomic: a write transaction begun IMMEDIATE when none is open, else a
// savepoint inside the caller's transaction (a workspace transaction still pending is begun first).
// Undone unless committed.
class WriteScope {
public:
    WriteScope(sqlite3* db, const QString& source);
    ~WriteScope();
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;
    void Commit();

private:
    sqlite3* db_;
    QString source_;
    bool own_ = false;
    bool done_ = false;
};

} // namespace dao
