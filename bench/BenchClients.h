#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/SqliteWorkspace.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <sqlite3.h>

// The table the list benchmarks read: klienci (id, nazwa, miasto, cena) with the given number of
// rows. The rows go in through the layer's raw connection (its collation included): a hundred
// thousand translated statements would time the translator, not the list.
inline void FillClients(dao::Database& db, int rows) {
    sqlite3* raw = db.Handle();
    sqlite3_exec(raw, "CREATE TABLE klienci (id INTEGER PRIMARY KEY, nazwa TEXT COLLATE JETTEXT,"
                      " miasto TEXT COLLATE JETTEXT, cena DOUBLE)", nullptr, nullptr, nullptr);
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(raw, "INSERT INTO klienci VALUES(?, ?, ?, ?)", -1, &insert, nullptr);
    for (int i = 1; i <= rows; ++i) {
        const QByteArray name = QStringLiteral("Klient %1").arg(i).toUtf8();
        sqlite3_bind_int(insert, 1, i);
        sqlite3_bind_text(insert, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, i % 2 ? "Kraków" : "Łódź", -1, SQLITE_STATIC);
        sqlite3_bind_double(insert, 4, i * 1.25);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
}

// A database file of such rows in a temporary folder, open through the layer and, read-only,
// through raw sqlite3 for the plain baselines.
class ClientsDatabase {
public:
    explicit ClientsDatabase(int rows) {
        const QString path = dir.filePath(QStringLiteral("merwast.mdb"));
        QFile(path).open(QIODevice::WriteOnly); // an empty file is an empty SQLite database
        db = workspace.OpenDatabase(path);
        FillClients(*db, rows);
        sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    }
    ~ClientsDatabase() {
        sqlite3_close(raw);
        db->Close();
    }

    QTemporaryDir dir;
    dao::SqliteWorkspace workspace{QStringLiteral("Bench"), QStringLiteral("admin")};
    dao::DatabasePtr db;
    sqlite3* raw = nullptr;
};
