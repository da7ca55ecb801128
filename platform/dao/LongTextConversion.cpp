#include "platform/dao/LongTextConversion.h"

#include "platform/dao/Catalog.h"
#include "platform/dao/ColumnType.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/SqliteFailure.h"
#include "platform/dao/SqliteStatement.h"
#include "platform/dao/TableDeclaration.h"

#include <QMap>
#include <sqlite3.h>

namespace dao {

namespace {

const QString Source = QStringLiteral("DAO.Database");
const QString LongText = QStringLiteral("LONGTEXT");

QStringList Tables(sqlite3* db) {
    SqliteStatement st(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                          "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY name"),
                       Source);
    QStringList names;
    while (st.Step())
        names << st.Column(0).toString();
    return names;
}

qint64 SchemaVersion(sqlite3* db) {
    SqliteStatement st(db, QStringLiteral("PRAGMA schema_version"), Source);
    st.Step();
    return st.Column(0).toLongLong();
}

// The declaration is rewritten in place rather than the table rebuilt: a type's name is not part of
// what the file stores for a row, so rows, rowids, indexes, the relations' and rules' triggers, the
// views and the catalog stay byte for byte, and only the values below change.
void Redeclare(sqlite3* db, const QList<LongTextConversion::Column>& columns) {
    const qint64 version = SchemaVersion(db);
    ExecSql(db, QStringLiteral("PRAGMA writable_schema = ON"), Source);
    try {
        for (const LongTextConversion::Column& c : columns) {
            SqliteStatement read(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1"), Source);
            read.Bind(1, c.Table);
            if (!read.Step())
                Raise(3376, Source, c.Table);
            const QString sql = TableDeclaration::WithColumnType(read.Column(0).toString(), c.Name, LongText);
            read.Finalize();
            if (sql.isEmpty())
                Raise(3290, Source);
            SqliteStatement write(db, QStringLiteral("UPDATE sqlite_master SET sql = ?1 WHERE type = 'table' AND name = ?2"),
                                  Source);
            write.Bind(1, sql);
            write.Bind(2, c.Table);
            write.Step();
        }
        // Other connections read the schema again on the new number; RESET makes this one do so now,
        // so that the values below are stored with the new affinity.
        ExecSql(db, QStringLiteral("PRAGMA schema_version = ") + QString::number(version + 1), Source);
        ExecSql(db, QStringLiteral("PRAGMA writable_schema = RESET"), Source);
    } catch (...) {
        sqlite3_exec(db, "PRAGMA writable_schema = RESET", nullptr, nullptr, nullptr);
        throw;
    }
}

void CheckWhole(sqlite3* db) {
    SqliteStatement st(db, QStringLiteral("PRAGMA integrity_check"), Source);
    if (!st.Step() || st.Column(0).toString() != QLatin1String("ok"))
        Raise(3049, Source, QString::fromUtf8(sqlite3_db_filename(db, "main")));
}

} // namespace

QList<LongTextConversion::Column> LongTextConversion::Pending(sqlite3* db) {
    QList<Column> pending;
    for (const QString& table : Tables(db)) {
        SqliteStatement st(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"), Source);
        st.Bind(1, table);
        while (st.Step()) {
            const QString declared = st.Column(1).toString();
            if (ColumnType::FromDeclared(declared).Type == dbMemo && !ColumnType::HasTextAffinity(declared))
                pending << Column{table, st.Column(0).toString()};
        }
    }
    return pending;
}

void LongTextConversion::Run(sqlite3* db) {
    const QList<Column> pending = Pending(db);
    if (pending.isEmpty())
        return;
    Redeclare(db, pending);
    // One statement per table: writing a row applies every column's affinity, so it names all of
    // the table's long texts (and their rules' triggers see each one change).
    QMap<QString, QStringList> byTable;
    for (const Column& c : pending)
        byTable[c.Table] << Catalog::Quote(c.Name);
    for (auto it = byTable.cbegin(); it != byTable.cend(); ++it) {
        QStringList sets;
        QStringList numbers;
        for (const QString& column : it.value()) {
            const QString number = QStringLiteral("typeof(%1) IN ('integer', 'real')").arg(column);
            sets << QStringLiteral("%1 = CASE WHEN %2 THEN CAST(%1 AS TEXT) ELSE %1 END").arg(column, number);
            numbers << number;
        }
        ExecSql(db, QStringLiteral("UPDATE ") + Catalog::Quote(it.key()) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE ") + numbers.join(QStringLiteral(" OR ")),
                Source);
    }
    CheckWhole(db);
}

} // namespace dao
