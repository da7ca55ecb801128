#include "platform/dao/QuickCheck.h"

#include "platform/dao/jet/JetSql.h"

#include <QUrl>
#include <sqlite3.h>

namespace dao {

bool PassesQuickCheck(const QString& path) {
    QUrl uri = QUrl::fromLocalFile(path);
    uri.setQuery(QStringLiteral("immutable=1"));
    sqlite3* db = nullptr;
    bool whole = false;
    if (sqlite3_open_v2(uri.toEncoded().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        // The indexes are checked in their own collation.
        jet::RegisterFunctions(db);
        sqlite3_stmt* st = nullptr;
        // One row "ok" when whole; rows naming the damage, or an error, when not.
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            whole = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok" &&
                    sqlite3_step(st) == SQLITE_DONE;
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return whole;
}

} // namespace dao
