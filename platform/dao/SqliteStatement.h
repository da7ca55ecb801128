#pragma once

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace dao {

// One prepared SQLite statement, finalized when it goes. Failures throw DaoError with the given source.
// On a connection the layer opened, a statement that goes is kept (reset, its values unbound) for
// the next statement of the same text, while the file's schema stays as it was prepared against;
// the connection finalizes what it keeps before it closes.
class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, const QString& sql, const QString& source);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Binds a stored value (null, integer, double, text or bytes) to the parameter at index (from 1).
    void Bind(int index, const QVariant& stored);
    // Binds stored values to the parameters 1, 2, … the statement has (a rewritten statement may use fewer).
    void BindAll(const QVariantList& stored);
    // Steps once: true while a row is there.
    bool Step();
    void Reset();
    void Finalize();

    int ColumnCount() const;
    // The column as stored: null, qint64, double, QString or QByteArray.
    QVariant Column(int index) const;
    // A value as Column gives it.
    static QVariant Value(sqlite3_value* value);
    sqlite3_stmt* Handle() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }

    // A connection whose statements are kept for reuse, from its opening with its lock timeout (ms);
    // Forget finalizes them before it closes.
    static void Keep(sqlite3* db, int lockTimeout);
    static void Forget(sqlite3* db);

private:
    bool Take();
    bool GiveBack();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    QString source_;
    QByteArray text_;
    quint64 owner_ = 0; // the keeping connection's turn of opening; 0 when it keeps none
    int cookie_ = -1;   // the schema cookie it was prepared against or checked with; -1 unknown
};

// BindAll for a statement prepared without the wrapper.
void BindAll(sqlite3* db, sqlite3_stmt* stmt, const QVariantList& stored, const QString& source);

// Runs SQL text of one or more statements that return no rows we need.
void ExecSql(sqlite3* db, const QString& sql, const QString& source);

} // namespace dao
