/*
 * Builds a throwaway database for schema tests: the constructor creates a workgroup file in a
 * temporary folder, makes it the system database, opens a workspace on it and lets
 * SuppliedDatabase::Build lay out the schema of the requested version. Create can add more
 * databases in the same folder and workspace, so a test can build a second file to compare with
 * the first. Scalar and the stored-version helpers query the first database. Stored and Dump read
 * a raw SQLite handle and turn a whole file into text lines that can be compared.
 */
#pragma once

#include "platform/dao/DBEngine.h"
#include "schema/SuppliedDatabase.h"
#include "schema/modAktualizacje.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <sqlite3.h>

// A temporary folder with a workgroup file and a database built by the supplied-database code.
class SchemaFixture {
public:
    // Declared first, so the folder exists before the constructor body uses it and is destroyed
    // only after the workspace and database pointers are released.
    QTemporaryDir Dir;
    dao::WorkspacePtr Workspace;
    dao::DatabasePtr Database;

    // The number goes to Build as given; the tests read 100 back as the stored text 1,0 and 146 as
    // 1,46.
    explicit SchemaFixture(double version, const QString& name = QStringLiteral("merwast.mdb")) {
        const QString mdw = Dir.filePath(QStringLiteral("merwast.mdw"));
        dao::DBEngine::CreateWorkgroupFile(mdw, QStringLiteral("QZVAdmin"), QStringLiteral("test"));
        dao::DBEngine::SetSystemDB(mdw);
        Workspace = dao::DBEngine::CreateWorkspace(QStringLiteral("test"), QStringLiteral("QZVAdmin"),
                                                   QStringLiteral("test"));
        Database = Create(name, version);
    }

    dao::DatabasePtr Create(const QString& name, double version) {
        const QString path = Dir.filePath(name);
        dao::DatabasePtr db = Workspace->CreateDatabase(path);
        SuppliedDatabase::Build(db, Workspace, version);
        return db;
    }

    QVariant Scalar(const QString& sql) const {
        auto rs = Database->OpenRecordset(sql, dao::dbOpenSnapshot);
        // An empty result gives an invalid QVariant rather than an error; only the first column of
        // the first row is read.
        const QVariant v = rs->EOF_() ? QVariant() : rs->Fields(0).Value();
        rs->Close();
        return v;
    }

    QString StoredVersion() const { return Scalar(QStringLiteral("SELECT WersjaBazy FROM STALE")).toString(); }

    void SetStoredVersion(const QVariant& text) const {
        // A null QVariant writes SQL Null; anything else is written as a quoted text literal, so a
        // stored value is always text.
        Database->Execute(text.isNull() ? QStringLiteral("UPDATE STALE SET WersjaBazy = Null")
                                        : QStringLiteral("UPDATE STALE SET WersjaBazy = '") + text.toString() +
                                              QStringLiteral("'"),
                          dao::dbFailOnError);
    }

    // A value with its storage type, so that Null, '', 0 and '0' stay apart.
    static QString Stored(sqlite3_stmt* st, int column) {
        // Text is read for every type; for SQLITE_NULL it comes from a null pointer and is empty,
        // so the type tag, not the text, tells Null from ''. Examples: integer 0 gives int:0, text
        // '0' gives text:'0', and empty text gives text:''.
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)));
        switch (sqlite3_column_type(st, column)) {
        case SQLITE_NULL:
            return QStringLiteral("null");
        case SQLITE_INTEGER:
            return QStringLiteral("int:") + text;
        case SQLITE_FLOAT:
            return QStringLiteral("real:") + text;
        case SQLITE_BLOB:
            return QStringLiteral("blob:") +
                   QString::fromLatin1(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, column)),
                                                  sqlite3_column_bytes(st, column))
                                           .toHex());
        default:
            return QStringLiteral("text:'") + text + QLatin1Char('\'');
        }
    }

    // Everything the file holds, schema and rows, the layer's own catalog included, as sorted text.
    static QStringList Dump(sqlite3* db) {
        QStringList out;
        QStringList tables;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name", -1, &st,
                           nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < 4; ++i)
                row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            out << row.join(QLatin1Char('|'));
            // Only entries of type table are dumped row by row; indexes, views and triggers appear
            // only through their schema line.
            if (row[0] == QLatin1String("table"))
                tables << row[1];
        }
        sqlite3_finalize(st);
        for (const QString& table : tables) {
            const QByteArray sql = "SELECT * FROM \"" + table.toUtf8() + "\"";
            sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
            QStringList rows;
            while (sqlite3_step(st) == SQLITE_ROW) {
                QStringList row;
                for (int i = 0; i < sqlite3_column_count(st); ++i)
                    row << Stored(st, i);
                rows << table + QLatin1Char(':') + row.join(QLatin1Char('|'));
            }
            sqlite3_finalize(st);
            // Rows are sorted within each table so the comparison ignores storage order; tables
            // keep the sqlite_master order by type, then name.
            rows.sort();
            out << rows;
        }
        return out;
    }
};
