#pragma once

class QString;
class QVariant;
namespace dao {
class Database;
}

// A row that a list or a window read may have been changed or deleted at another workstation since.
// A command on such a row says so as the record forms do, and opens or stores nothing.
namespace StoredRecord {

// True when `table` still holds the row whose `key` column is `id` (asked on the program-wide database).
bool IsStored(const QString& table, const QString& key, int id);
// The same asked on a connection of the caller's; `table` may also be a query's name or "(SELECT …)".
bool IsStored(dao::Database& db, const QString& table, const QString& key, const QVariant& id);

// IsStored, and when the row is gone the record forms' message for it („Rekord jest usunięty.”):
// the caller then opens nothing and reads its list again.
bool StillStored(const QString& table, const QString& key, int id);

// The record forms' messages for a row another workstation deleted, or changed since an edit began.
void TellDeleted();
void TellChanged();

} // namespace StoredRecord
