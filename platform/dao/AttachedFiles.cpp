#include "platform/dao/AttachedFiles.h"

#include "platform/dao/SqliteFailure.h"
#include "platform/dao/SqliteStatement.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace dao {

namespace {

QString Schema(int index) { return QStringLiteral("jet_in%1").arg(index + 1); }

// The attached "jet_in…" schemas and their files.
QList<QPair<QString, QString>> Attached(sqlite3* db, const QString& source) {
    QList<QPair<QString, QString>> attached;
    SqliteStatement list(db, QStringLiteral("PRAGMA database_list"), source);
    while (list.Step()) {
        const QString name = list.Column(1).toString();
        if (name.startsWith(QLatin1String("jet_in")))
            attached.append({name, list.Column(2).toString()});
    }
    return attached;
}

QString Canonical(const QString& path) {
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(p);
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

// Detaches what no transaction holds any more; inside a transaction SQLite refuses, and the
// attachment stays for the transaction's later statements.
void DetachIdle(sqlite3* db, const QString& source) {
    if (!sqlite3_get_autocommit(db))
        return;
    for (const auto& [name, file] : Attached(db, source))
        ExecSql(db, QStringLiteral("DETACH DATABASE \"%1\"").arg(name), source);
}

} // namespace

AttachedFiles::AttachedFiles(sqlite3* db, const QStringList& files, const QString& source)
    : db_(files.isEmpty() ? nullptr : db) {
    if (files.isEmpty())
        return;
    DetachIdle(db, source);
    const auto attached = Attached(db, source);
    for (int i = 0; i < files.size(); ++i) {
        const QString wanted = Canonical(files[i]);
        // SQLite would make an empty database of a missing file.
        if (!QFileInfo(wanted).isFile())
            Raise(3024, source, files[i]);
        bool there = false;
        for (const auto& [name, file] : attached) {
            if (name != Schema(i))
                continue;
            if (Canonical(file) != wanted)
                ExecSql(db, QStringLiteral("DETACH DATABASE \"%1\"").arg(name), source);
            else
                there = true;
        }
        if (there)
            continue;
        // The path is bound, never spliced into the statement.
        SqliteStatement attach(db, QStringLiteral("ATTACH DATABASE ?1 AS \"%1\"").arg(Schema(i)), source);
        attach.Bind(1, wanted);
        attach.Step();
    }
}

AttachedFiles::~AttachedFiles() {
    if (!db_)
        return;
    try {
        DetachIdle(db_, QStringLiteral("DAO.Database"));
    } catch (...) {
        // Left attached; the next statement through IN or closing the connection detaches it.
    }
}

} // namespace dao
