#pragma once

#include <QString>

namespace dao {
class Database;
}

// The client numbers stored in KLIENCI, each held by one client (the column's unique index).
class ClientNumbers {
public:
    // True when a stored client has the number (compared as the database compares text). Run under
    // the write lock of the save, the answer holds when the save writes.
    static bool Taken(dao::Database& db, const QString& number);
};
