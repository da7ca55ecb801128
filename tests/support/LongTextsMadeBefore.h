#pragma once

#include <QString>
#include <sqlite3.h>

// A database file as the program made it before long texts were declared LONGTEXT: every such
// column declared MEMO again (numeric affinity), as raw SQLite, not the program, would change it.
// Values written afterwards through the layer are stored as the program stored them then.
inline bool DeclareLongTextsAsBefore(const QString& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &st, nullptr);
    sqlite3_step(st);
    const qint64 version = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    const QByteArray sql = "BEGIN IMMEDIATE; PRAGMA writable_schema = ON;"
                           "UPDATE sqlite_master SET sql = replace(sql, ' LONGTEXT COLLATE JETTEXT', ' MEMO COLLATE JETTEXT')"
                           " WHERE type = 'table';"
                           "PRAGMA schema_version = " +
                           QByteArray::number(version + 1) + "; PRAGMA writable_schema = OFF; COMMIT;";
    const bool done = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return done;
}
