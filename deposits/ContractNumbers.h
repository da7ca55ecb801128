#pragma once

#include <QString>

namespace dao {
class Database;
}

// The contract numbers stored in MERWASTY.
class ContractNumbers {
public:
    // True when a stored contract other than exceptId has the number (compared as the database
    // compares text). Run under the write lock of the save, the answer holds when the save writes.
    static bool Taken(dao::Database& db, const QString& number, int exceptId = 0);
};
