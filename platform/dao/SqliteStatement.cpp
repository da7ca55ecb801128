#include "platform/dao/SqliteStatement.h"

#include "platform/dao/SqliteFailure.h"

#include <algorithm>
#include <sqlite3.h>

namespace dao {

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql, const QString& source) : db_(db), source_(source) {
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        RaiseSqlite(db, rc, source);
    }
}

SqliteStatement::~SqliteStatement() { Finalize(); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), source_(std::move(other.source_)) {
    other.stmt_ = nullptr;
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        Finalize();
        db_ = other.db_;
        stmt_ = other.stmt_;
        source_ = std::move(other.source_);
        other.stmt_ = nullptr;
    }
    return *this;
}

void SqliteStatement::Finalize() {
    if (stmt_)
        sqlite3_finalize(stmt_);
    stmt_ = nullptr;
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

QVariant SqliteStatement::Column(int index) const {
    switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt_, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, index));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index)),
                                          sqlite3_column_bytes(stmt_, index)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, index)),
                                   sqlite3_column_bytes(stmt_, index)));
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
