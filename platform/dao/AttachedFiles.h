#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

namespace dao {

// The files a translated statement reads or writes through "IN 'file'", attached to the
// connection as "jet_in1", "jet_in2", … for the statement. SQLite keeps an attachment that an
// open transaction has used until that transaction ends; such an attachment is reused by the
// transaction's later statements and detached by the next statement through IN after it.
class AttachedFiles {
public:
    AttachedFiles(sqlite3* db, const QStringList& files, const QString& source);
    ~AttachedFiles();
    AttachedFiles(const AttachedFiles&) = delete;
    AttachedFiles& operator=(const AttachedFiles&) = delete;

private:
    sqlite3* db_;
};

} // namespace dao
