/*
 * Records, for each connection, the table and columns named by the INSERT currently running on it,
 * and exposes that to SQL as jet_named(table, column), which returns 1 or 0. A NamedColumns object
 * sets the entry in its constructor and removes it in its destructor, so it must live for as long
 * as the statement runs. A second object on the same connection replaces the entry, and destroying
 * either object removes it.
 */
#include "platform/dao/jet/JetRegister.h"
#include "platform/dao/jet/JetSql.h"

#include <QHash>
#include <QPair>

namespace dao::jet {

namespace {

// Per connection: the table and the lower-case columns of the INSERT running on it.
QHash<sqlite3*, QPair<QString, QStringList>>& Running() {
    // Allocated once and never deleted, so it stays usable during destruction at exit.
    static auto* running = new QHash<sqlite3*, QPair<QString, QStringList>>;
    return *running;
}

void NamedFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto text = [&](int i) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[i]));
        // A null argument becomes an empty string, and an empty string matches no named table.
        return p ? QString::fromUtf8(p) : QString();
    };
    sqlite3_result_int(ctx, NamedColumns::Named(sqlite3_context_db_handle(ctx), text(0), text(1)) ? 1 : 0);
}

} // namespace

NamedColumns::NamedColumns(sqlite3* db, const QString& table, const QStringList& columns) : db_(db) {
    QStringList lower;
    for (const QString& c : columns)
        lower << c.toLower();
    // Names are stored in lower case so that lookups ignore case. An existing entry for the same
    // connection is overwritten.
    Running().insert(db, {table.toLower(), lower});
}

NamedColumns::~NamedColumns() { Running().remove(db_); }

bool NamedColumns::Named(sqlite3* db, const QString& table, const QString& column) {
    const auto it = Running().constFind(db);
    if (it == Running().constEnd() || it->first != table.toLower())
        return false;
    // A column list containing "*" counts every column of the table as named.
    return it->second.contains(QStringLiteral("*")) || it->second.contains(column.toLower());
}

void RegisterNamedColumns(sqlite3* db) {
    // Not deterministic: the answer changes from statement to statement.
    RegisterScalar(db, "jet_named", 2, NamedFunction, false);
}

} // namespace dao::jet
