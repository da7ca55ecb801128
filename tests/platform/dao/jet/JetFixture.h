#pragma once

#include <QString>
#include <QStringList>
#include <ostream>
#include <sqlite3.h>

// An in-memory database with the layer's storage conventions (text columns COLLATE JETTEXT,
// dates as text, Yes/No as -1/0) and a few rows of every table the stored queries read.
class JetFixture {
public:
    JetFixture();
    ~JetFixture();
    JetFixture(const JetFixture&) = delete;
    JetFixture& operator=(const JetFixture&) = delete;

    sqlite3* Db() const { return db_; }
    // Runs raw SQLite SQL; fails the test on error.
    void Exec(const QString& sql);
    // Translates Jet SQL and returns its rows: values joined by "|", rows by ";", Null as "NULL".
    QString Rows(const QString& jetSql);
    // Runs raw SQLite SQL and returns its rows as above.
    QString RawRows(const QString& sql);
    // Translates and creates the view; returns the engine's message on failure, else empty.
    QString CreateView(const QString& name, const QString& jetSql);
    // Prepares SQL (already SQLite); returns the engine's message on failure, else empty.
    QString Prepare(const QString& sql);

private:
    sqlite3* db_ = nullptr;
};

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
