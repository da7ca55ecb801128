/*
 * Keeps a named workspace of SQLite databases, each opened as its own connection and held only
 * through a weak pointer, so a database that is destroyed or closed drops out at the next
 * OpenDatabases pass. Each workspace adds itself to a process-wide list when it is built and
 * leaves it when destroyed. Transactions are one nesting counter, level_, which BeginTrans,
 * CommitTrans and Rollback move together with the same level on every open database. A database
 * adopted while level_ is above zero begins each level up to it, so it joins the running
 * transaction. Close closes every open database and resets the counter.
 */
#include "platform/dao/SqliteWorkspace.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/SqliteConnection.h"
#include "platform/dao/SqliteDatabase.h"
#include "platform/dao/SqliteFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace dao {

namespace {
const QString Source = QStringLiteral("DAO.Workspace");

// Never destroyed: workspaces held by other statics go after it would have.
QList<SqliteWorkspace*>& Alive() {
    static auto* workspaces = new QList<SqliteWorkspace*>;
    return *workspaces;
}
} // namespace

SqliteWorkspace::SqliteWorkspace(const QString& name, const QString& user) : name_(name), user_(user) {
    Alive().append(this);
}

SqliteWorkspace::~SqliteWorkspace() {
    // The workspace leaves the list first, then hands each still-open database Orphan; Adopt gives
    // every database this workspace's pointer.
    Alive().removeAll(this);
    for (auto& db : OpenDatabases())
        db->Orphan();
}

QList<SqliteWorkspace*> SqliteWorkspace::All() { return Alive(); }

// When a shared_ptr already owns this workspace, that ownership is shared. Otherwise the pointer
// gets a deleter that does nothing, so dropping it never deletes the workspace, and the workspace
// must outlive the caller's copy.
WorkspacePtr SqliteWorkspace::Shared() {
    if (auto owned = weak_from_this().lock())
        return owned;
    return WorkspacePtr(this, [](Workspace*) {});
}

QStringList SqliteWorkspace::DatabaseFiles() {
    QStringList files;
    for (const auto& db : OpenDatabases())
        files << db->Name();
    return files;
}

// Prunes databases_ as it reads it: an entry whose database is gone or reports itself closed is
// dropped for good. The live ones come back as strong pointers, so none can go away while a caller
// loops over them.
std::vector<std::shared_ptr<SqliteDatabase>> SqliteWorkspace::OpenDatabases() {
    std::vector<std::shared_ptr<SqliteDatabase>> open;
    std::vector<std::weak_ptr<SqliteDatabase>> kept;
    for (auto& weak : databases_)
        if (auto db = weak.lock(); db && db->IsOpen()) {
            open.push_back(db);
            kept.push_back(weak);
        }
    databases_ = std::move(kept);
    return open;
}

DatabasePtr SqliteWorkspace::OpenDatabase(const QString& path, bool exclusive, bool readOnly) {
    // Backslashes become forward slashes, so the connection and the database record get one form
    // of the path, e.g. C:\data\a.db becomes C:/data/a.db.
    QString normalized = path;
    normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return Adopt(normalized, SqliteConnection::Open(normalized, exclusive, readOnly, Source));
}

DatabasePtr SqliteWorkspace::Adopt(const QString& path, sqlite3* handle) {
    // Adopting any database marks the workspace open again after a Close.
    open_ = true;
    auto db = std::make_shared<SqliteDatabase>(this, path, handle);
    // A database opened inside a transaction joins it.
    for (int level = 1; level <= level_; ++level)
        db->BeginLevel(level);
    databases_.push_back(db);
    return db;
}

DatabasePtr SqliteWorkspace::CreateDatabase(const QString& path) {
    QString normalized = path;
    normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // SQLite takes an empty file for an empty database; NewOnly refuses one that exists, with no race.
    QFile file(normalized);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // The file could not be made. An existing file, a missing folder and any other cause
        // (reported as an unwritable folder) each raise their own error, checked in that order.
        if (file.exists())
            throw DaoError(3204, Source, QStringLiteral("Baza danych już istnieje."));
        if (!QFileInfo(normalized).absoluteDir().exists())
            throw DaoError(3044, Source, QStringLiteral("'%1' nie jest prawidłową ścieżką.").arg(normalized));
        Raise(errReadOnlyFolder, Source, normalized);
    }
    file.close();
    try {
        return Adopt(normalized, SqliteConnection::Open(normalized, false, false, Source, true));
    } catch (...) {
        // If opening or adopting fails, the empty file this call made is removed, so a later
        // attempt does not find it existing and fail with 3204.
        QFile::remove(normalized);
        throw;
    }
}

void SqliteWorkspace::BeginTrans() {
    const auto dbs = OpenDatabases();
    size_t begun = 0;
    // Opens level_ + 1 on each database in turn. If one fails, the databases already begun roll
    // that level back, their own failures swallowed, and the first failure propagates with level_
    // unchanged.
    try {
        for (; begun < dbs.size(); ++begun)
            dbs[begun]->BeginLevel(level_ + 1);
    } catch (...) {
        for (size_t i = 0; i < begun; ++i) {
            try {
                dbs[i]->RollbackLevel(level_ + 1);
            } catch (...) {
            }
        }
        throw;
    }
    // level_ rises only once every database has begun the new level.
    ++level_;
}

void SqliteWorkspace::CommitTrans() {
    if (level_ == 0)
        Raise(3034, Source);
    const auto dbs = OpenDatabases();
    // Commits the innermost level on each database in order. If one throws while every database is
    // still inside its transaction, level_ is kept, so the caller can still roll back.
    try {
        for (auto& db : dbs)
            db->CommitLevel(level_);
    } catch (...) {
        // The engine rolled the transaction back with its failed commit: nothing is left to commit or
        // roll back, and what the other databases hold of it is withdrawn too.
        if (std::any_of(dbs.begin(), dbs.end(), [](const auto& db) { return !db->InTransaction(); })) {
            for (auto& db : dbs)
                for (int level = level_; level >= 1 && db->InTransaction(); --level) {
                    try {
                        db->RollbackLevel(level);
                    } catch (...) {
                        // the commit's failure is the one reported
                    }
                }
            // Once every database has been rolled back down to level 1, no level is left anywhere.
            level_ = 0;
        }
        throw;
    }
    --level_;
}

void SqliteWorkspace::Rollback() {
    if (level_ == 0)
        Raise(3034, Source);
    std::exception_ptr failure;
    // Every database is tried even after one fails. The first failure is rethrown only after
    // level_ has dropped, so the depth matches the databases that did roll back.
    for (auto& db : OpenDatabases()) {
        try {
            db->RollbackLevel(level_);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    --level_;
    if (failure)
        std::rethrow_exception(failure);
}

void SqliteWorkspace::Close() {
    for (auto& db : OpenDatabases())
        db->Close(); // an open transaction is rolled back as the connection closes
    // The list and the level are cleared after closing, so a later Adopt starts at level 0 with no
    // stale entries.
    databases_.clear();
    level_ = 0;
    open_ = false;
}

} // namespace dao
