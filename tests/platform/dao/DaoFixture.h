/*
 * Gives each test a fresh merwast.mdb in its own temporary folder, built from Schema with raw
 * SQLite, plus a workspace and a database of the layer opened on it. Tests can then check the
 * layer in two ways: through its own recordsets with Count, and behind its back with a read-only
 * raw connection through RawText. ErrorOf reduces a thrown vb::VbError to its number.
 */
#pragma once

#include "platform/dao/DaoError.h"
#include "platform/dao/SqliteConnection.h"
#include "platform/dao/SqliteWorkspace.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

// A fresh database file in a temporary folder, built with raw SQLite (the layer never creates one).
class DaoFixture : public ::testing::Test {
protected:
    // Seed rows: three clients with licznik 1 to 3, three MERWASTY rows (two belonging to client 1
    // and one to client 3), and one STALE row. The unique index on nazwa lets tests provoke
    // duplicates.
    static constexpr const char* Schema =
        "CREATE TABLE KLIENCI (klient_id INTEGER PRIMARY KEY AUTOINCREMENT, nazwa TEXT(20) COLLATE JETTEXT NOT NULL,"
        " aktywny BOOLEAN, data_od DATETIME, rabat CURRENCY, ilosc SHORT, licznik LONG, uwagi LONGTEXT COLLATE JETTEXT);"
        "CREATE UNIQUE INDEX klienci_nazwa ON KLIENCI (nazwa);"
        "CREATE TABLE MERWASTY (merwast_id INTEGER PRIMARY KEY AUTOINCREMENT, klient_id LONG,"
        " numer TEXT(10) COLLATE JETTEXT, miejsce TEXT(20) COLLATE JETTEXT);"
        "CREATE TABLE STALE (WersjaBazy TEXT(10) COLLATE JETTEXT);"
        "INSERT INTO KLIENCI (nazwa, aktywny, licznik) VALUES ('Adamski', -1, 1), ('Bąk', 0, 2), ('Łukasik', -1, 3);"
        "INSERT INTO MERWASTY (klient_id, numer, miejsce) VALUES (1, 'U/1', 'A1'), (1, 'U/2', 'A2'), (3, 'U/3', 'B1');"
        "INSERT INTO STALE VALUES ('1.00');";

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("merwast.mdb"));
        Build(path, Schema);
        dao::SqliteConnection::SetLockTimeout(300);
        ws = std::make_shared<dao::SqliteWorkspace>(QStringLiteral("Test"), QStringLiteral("QZVAdmin"));
        db = ws->OpenDatabase(path);
    }

    // Collation callback: both sides arrive as UTF-8 bytes with explicit lengths and no
    // terminator, and they compare ignoring case, so 'adamski' and 'Adamski' are equal.
    static int NoCase(void*, int la, const void* a, int lb, const void* b) {
        return QString::fromUtf8(static_cast<const char*>(a), la).compare(QString::fromUtf8(static_cast<const char*>(b), lb),
                                                                          Qt::CaseInsensitive);
    }

    static void Build(const QString& file, const char* sql) {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
        // The collation must be registered before the schema runs, because its columns name
        // JETTEXT.
        sqlite3_create_collation(raw, "JETTEXT", SQLITE_UTF8, nullptr, &NoCase);
        char* message = nullptr;
        const int rc = sqlite3_exec(raw, sql, nullptr, nullptr, &message);
        EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
        sqlite3_free(message);
        sqlite3_close(raw);
    }

    // The first value of a query run on the file by raw SQLite, as text.
    QString RawText(const char* sql) const {
        sqlite3* raw = nullptr;
        // A separate read-only connection on each call sees only what has been committed to the
        // file and cannot change it.
        sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        QString text;
        // When the prepare fails, no row comes back, or the value is Null, the text stays empty.
        if (sqlite3_prepare_v2(raw, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(raw);
        return text;
    }

    // Runs a statement and returns the error number it raised (0 when none).
    template <typename Body>
    static int ErrorOf(Body&& body) {
        // Only vb::VbError is caught; any other exception passes through to the test.
        try {
            body();
        } catch (const vb::VbError& e) {
            return e.Number();
        }
        return 0;
    }

    int Count(const QString& sql) {
        auto rs = db->OpenRecordset(sql, dao::dbOpenSnapshot);
        return rs->Fields(0).Value().toInt();
    }

    QTemporaryDir dir;
    QString path;
    std::shared_ptr<dao::SqliteWorkspace> ws;
    dao::DatabasePtr db;
};
