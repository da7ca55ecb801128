#pragma once

#include <QString>

namespace dao {

// The workgroup file: a small SQLite file with one table of accounts (user name, salted one-way
// hash made by libsodium's crypto_pwhash_str). Passwords are never stored or reported in the clear.
class WorkgroupFile {
public:
    // Creates the file with one account; 3010 when the file exists already.
    static void Create(const QString& path, const QString& user, const QString& password);
    // Checks an account: 3028 for a missing or unreadable file, 3029 for a wrong name or password.
    static void LogOn(const QString& path, const QString& user, const QString& password);
};

} // namespace dao
