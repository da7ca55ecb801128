#include "platform/dao/SqliteStatement.h"

#include "platform/dao/SqliteFailure.h"

#include <QHash>
#include <algorithm>
#include <mutex>
#include <sqlite3.h>
#include <unordered_map>

namespace dao {

namespace {

constexpr qsizetype KeptLimit = 48;       // statements kept per connection
constexpr qsizetype TextLimit = 16 * 1024; // longer texts are prepared each time

struct Kept {
    sqlite3_stmt* Stmt;
    int Cookie;
    quint64 Used;
};

struct Keeping {
    quint64 Owner = 0;
    int LockTimeout = 0;
    quint64 Clock = 0;
    sqlite3_stmt* CookieStmt = nullptr;
    QHash<QByteArray, Kept> Statements;
};

// Never destroyed: a connection held by a program-wide value is closed while the statics go at
// exit, and its kept statements must still be found and finalized then, or SQLite keeps it open.
std::mutex& KeptLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

std::unordered_map<sqlite3*, Keeping>& Keepings() {
    static auto* keepings = new std::unordered_map<sqlite3*, Keeping>;
    return *keepings;
}

quint64 NextOwner = 1;

// The schema cookie of the file as it is now (any connection's or program's change moves it); -1
// when it cannot be read.
int Cookie(sqlite3* db, Keeping& k) {
    if (!k.CookieStmt && sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &k.CookieStmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(k.CookieStmt);
        k.CookieStmt = nullptr;
        return -1;
    }
    // Never waits for a lock: a file being written is read without the kept statement, as before.
    sqlite3_busy_timeout(db, 0);
    const int cookie = sqlite3_step(k.CookieStmt) == SQLITE_ROW ? sqlite3_column_int(k.CookieStmt, 0) : -1;
    sqlite3_reset(k.CookieStmt);
    sqlite3_busy_timeout(db, k.LockTimeout);
    return cookie;
}

// A pragma's columns do not depend on the schema.
bool Pragma(const QByteArray& text) { return text.startsWith("PRAGMA ") || text.startsWith("pragma "); }

void Drop(Keeping& k) {
    for (const Kept& kept : k.Statements)
        sqlite3_finalize(kept.Stmt);
    sqlite3_finalize(k.CookieStmt);
    k.Statements.clear();
    k.CookieStmt = nullptr;
}

} // namespace

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql, const QString& source)
    : db_(db), source_(source), text_(sql.toUtf8()) {
    if (Take())
        return;
    const int rc = sqlite3_prepare_v2(db, text_.constData(), int(text_.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        RaiseSqlite(db, rc, source);
    }
}

SqliteStatement::~SqliteStatement() { Finalize(); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), source_(std::move(other.source_)), text_(std::move(other.text_)),
      owner_(other.owner_), cookie_(other.cookie_) {
    other.stmt_ = nullptr;
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        Finalize();
        db_ = other.db_;
        stmt_ = other.stmt_;
        source_ = std::move(other.source_);
        text_ = std::move(other.text_);
        owner_ = other.owner_;
        cookie_ = other.cookie_;
        other.stmt_ = nullptr;
    }
    return *this;
}

void SqliteStatement::Finalize() {
    if (stmt_ && !GiveBack())
        sqlite3_finalize(stmt_);
    stmt_ = nullptr;
}

// A kept statement of the text, when the schema is still the one it was prepared against (its
// columns, read before it runs, would be the old ones otherwise). Otherwise notes the keeping
// connection and the schema, so that the statement about to be prepared is kept when it goes.
bool SqliteStatement::Take() {
    if (text_.size() > TextLimit)
        return false;
    const std::lock_guard<std::mutex> guard(KeptLock());
    const auto keeping = Keepings().find(db_);
    if (keeping == Keepings().end())
        return false;
    Keeping& k = keeping->second;
    owner_ = k.Owner;
    cookie_ = Pragma(text_) ? 0 : Cookie(db_, k);
    const auto kept = k.Statements.find(text_);
    if (kept == k.Statements.end())
        return false;
    const Kept found = kept.value();
    k.Statements.erase(kept);
    if (cookie_ < 0 || found.Cookie != cookie_ || sqlite3_expired(found.Stmt)) {
        sqlite3_finalize(found.Stmt);
        return false;
    }
    stmt_ = found.Stmt;
    return true;
}

bool SqliteStatement::GiveBack() {
    if (owner_ == 0 || cookie_ < 0)
        return false;
    const std::lock_guard<std::mutex> guard(KeptLock());
    const auto keeping = Keepings().find(db_);
    if (keeping == Keepings().end() || keeping->second.Owner != owner_ || sqlite3_db_handle(stmt_) != db_)
        return false;
    Keeping& k = keeping->second;
    if (k.Statements.contains(text_))
        return false;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    if (k.Statements.size() >= KeptLimit) {
        auto oldest = k.Statements.begin();
        for (auto it = k.Statements.begin(); it != k.Statements.end(); ++it)
            if (it->Used < oldest->Used)
                oldest = it;
        sqlite3_finalize(oldest->Stmt);
        k.Statements.erase(oldest);
    }
    k.Statements.insert(text_, Kept{stmt_, cookie_, ++k.Clock});
    return true;
}

void SqliteStatement::Keep(sqlite3* db, int lockTimeout) {
    if (!db)
        return;
    const std::lock_guard<std::mutex> guard(KeptLock());
    Keeping& k = Keepings()[db];
    Drop(k);
    k = Keeping{NextOwner++, lockTimeout, 0, nullptr, {}};
}

void SqliteStatement::Forget(sqlite3* db) {
    const std::lock_guard<std::mutex> guard(KeptLock());
    const auto keeping = Keepings().find(db);
    if (keeping == Keepings().end())
        return;
    Drop(keeping->second);
    Keepings().erase(keeping);
}

namespace {

int BindOne(sqlite3_stmt* stmt, int index, const QVariant& stored) {
    if (stored.isNull() || !stored.isValid())
        return sqlite3_bind_null(stmt, index);
    switch (stored.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int64(stmt, index, stored.toBool() ? -1 : 0);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return sqlite3_bind_int64(stmt, index, stored.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, stored.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = stored.toByteArray();
        return sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = stored.toString().toUtf8();
        return sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

void SqliteStatement::Bind(int index, const QVariant& stored) {
    const int rc = BindOne(stmt_, index, stored);
    if (rc != SQLITE_OK)
        RaiseSqlite(db_, rc, source_);
}

void SqliteStatement::BindAll(const QVariantList& stored) { dao::BindAll(db_, stmt_, stored, source_); }

void BindAll(sqlite3* db, sqlite3_stmt* stmt, const QVariantList& stored, const QString& source) {
    const int count = std::min(int(stored.size()), sqlite3_bind_parameter_count(stmt));
    for (int i = 0; i < count; ++i) {
        const int rc = BindOne(stmt, i + 1, stored[i]);
        if (rc != SQLITE_OK)
            RaiseSqlite(db, rc, source);
    }
}

bool SqliteStatement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3_reset(stmt_);
    RaiseSqlite(db_, rc, source_);
}

void SqliteStatement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::ColumnCount() const { return sqlite3_column_count(stmt_); }

// The cell is read through its value: each sqlite3_column_* call takes the connection's mutex,
// a value's accessors do not, and a text cell would otherwise take it three times.
QVariant SqliteStatement::Column(int index) const { return Value(sqlite3_column_value(stmt_, index)); }

QVariant SqliteStatement::Value(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(value));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value)));
    default:
        return QVariant();
    }
}

void ExecSql(sqlite3* db, const QString& sql, const QString& source) {
    const QByteArray text = sql.toUtf8();
    char* message = nullptr;
    const int rc = sqlite3_exec(db, text.constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        RaiseSqlite(db, rc, source);
}

} // namespace dao
