/*
 * Reads and writes one grid's saved views for one user through parameterised statements. Every
 * statement first passes Check, and the writes that must be atomic run inside InTransaction on the
 * database's workspace. Save and Delete take the write lock inside the transaction before they
 * read, so nothing changes between their lookup and their write.
 */
#include "views/JanusViewStore.h"

#include "platform/dao/DaoTypes.h"
#include "platform/dao/Workspace.h"
#include "platform/vb/VbError.h"

namespace {

// Matches the user's rows and the common ones (Null user_id); its parameters are the user id and
// then the grid key, as UserParams gives them.
const QString UserCondition = QStringLiteral("(Isnull(user_id) OR user_id = ?) AND janus_nazwa = ?");
// A Null user_id does not satisfy <>, so common views never count as another user's.
const QString OthersCondition = QStringLiteral("user_id <> ? AND janus_nazwa = ?");

} // namespace

JanusViewStore::JanusViewStore(dao::DatabasePtr db, QString gridKey, qint32 userId)
    : db_(std::move(db)), key_(std::move(gridKey)), userId_(userId) {}

dao::RecordsetPtr JanusViewStore::Open(const QString& sql, const QVariantList& params, int type) const {
    Check();
    return db_->OpenRecordset(sql, params, type);
}

void JanusViewStore::Run(const QString& sql, const QVariantList& params) const {
    Check();
    db_->Execute(sql, params, dao::dbFailOnError);
}

// A default-constructed store has no database, so every query and statement throws error 91
// instead.
void JanusViewStore::Check() const {
    if (!db_)
        throw vb::VbError(91, QStringLiteral("Velmora"));
}

template <typename Body> void JanusViewStore::InTransaction(Body&& body) const {
    Check();
    dao::Workspace& ws = db_->Parent();
    ws.BeginTrans();
    try {
        body();
        ws.CommitTrans();
    } catch (...) {
        // A commit that failed is withdrawn too: no transaction is left holding the program's connection.
        try {
            ws.Rollback();
        } catch (...) {
            // The first failure is the one reported.
        }
        throw;
    }
}

qint32 JanusViewStore::DefaultViewId() const {
    auto rs = Open(QStringLiteral("SELECT * FROM V_JANUS_WIDOKI_DOMYSLNE WHERE ") + UserCondition, UserParams(),
                   dao::dbOpenSnapshot);
    // When several rows match, the first one the view returns is taken.
    const qint32 id = rs->EOF_() ? 0 : rs->Fields(QStringLiteral("janus_widok_id")).Value().toInt();
    rs->Close();
    return id;
}

std::vector<JanusView> JanusViewStore::ListedViews() const {
    std::vector<JanusView> views;
    auto rs = Open(QStringLiteral("SELECT * FROM JANUS_WIDOKI WHERE widoczny=1 AND ") + UserCondition, UserParams(),
                   dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        JanusView view;
        view.Id = rs->Fields(QStringLiteral("janus_widok_id")).Value().toInt();
        // Kept as a QVariant so that a common view's Null is not turned into 0.
        view.UserId = rs->Fields(QStringLiteral("user_id")).Value();
        view.Name = rs->Fields(QStringLiteral("widok_nazwa")).Value().toString();
        view.Layout = rs->Fields(QStringLiteral("wartoscMEMO")).Value();
        view.System = rs->Fields(QStringLiteral("systemowy")).Value().toInt() == 1;
        views.push_back(std::move(view));
    }
    rs->Close();
    return views;
}

qint32 JanusViewStore::Save(const QString& name, qint32 owner, const QString& layout) const {
    qint32 id = 0;
    // Looked up under the write lock it is written with: two workstations saving one name make one view.
    InTransaction([&] {
        db_->TakeWriteLock();
        id = SaveLocked(name, owner, layout);
    });
    return id;
}

qint32 JanusViewStore::SaveLocked(const QString& name, qint32 owner, const QString& layout) const {
    QVariantList params = UserParams();
    params << name;
    auto rs = Open(QStringLiteral("SELECT * FROM JANUS_WIDOKI WHERE ") + UserCondition +
                       QStringLiteral(" AND widok_nazwa = ?"),
                   params, dao::dbOpenDynaset);
    // owner only chooses: any value other than 0 writes this store's own user id, and 0 writes
    // Null.
    const QVariant user = owner != 0 ? QVariant(userId_) : QVariant();
    qint32 id = 0;
    // A new row's id is not read back, so 0 is returned for it.
    if (rs->EOF_()) {
        rs->AddNew();
        rs->Fields(QStringLiteral("user_id")).SetValue(user);
        rs->Fields(QStringLiteral("janus_nazwa")).SetValue(key_);
        rs->Fields(QStringLiteral("widok_nazwa")).SetValue(name);
        rs->Fields(QStringLiteral("widoczny")).SetValue(1);
        rs->Fields(QStringLiteral("systemowy")).SetValue(0);
        rs->Fields(QStringLiteral("wartoscMEMO")).SetValue(layout);
    } else {
        id = rs->Fields(QStringLiteral("janus_widok_id")).Value().toInt();
        rs->Edit();
        rs->Fields(QStringLiteral("user_id")).SetValue(user);
        rs->Fields(QStringLiteral("wartoscMEMO")).SetValue(layout);
    }
    rs->Update();
    rs->Close();
    return id;
}

bool JanusViewStore::OthersHaveView(const QString& name) const {
    auto rs = Open(QStringLiteral("SELECT * FROM JANUS_WIDOKI WHERE ") + OthersCondition +
                       QStringLiteral(" AND widok_nazwa = ?"),
                   {userId_, key_, name}, dao::dbOpenSnapshot);
    const bool found = !rs->EOF_();
    rs->Close();
    return found;
}

bool JanusViewStore::OthersHaveAsDefault(qint32 viewId) const {
    auto rs = Open(QStringLiteral("SELECT * FROM V_JANUS_WIDOKI_DOMYSLNE WHERE ") + OthersCondition +
                       QStringLiteral(" AND janus_widok_id = ?"),
                   {userId_, key_, viewId}, dao::dbOpenSnapshot);
    const bool found = !rs->EOF_();
    rs->Close();
    return found;
}

void JanusViewStore::SetDefault(qint32 viewId) const {
    InTransaction([&] {
        // UserCondition also matches Null user_id, so the grid's common default is removed as
        // well.
        Run(QStringLiteral("DELETE * FROM JANUS_WIDOKI_DOMYSLNE WHERE ") + UserCondition, UserParams());
        if (viewId != 0)
            Run(QStringLiteral("INSERT INTO JANUS_WIDOKI_DOMYSLNE (janus_widok_id, user_id, janus_nazwa) VALUES (?, ?, ?)"),
                {viewId, userId_, key_});
    });
}

bool JanusViewStore::Delete(qint32 viewId, bool keepOthersDefault) const {
    bool deleted = false;
    InTransaction([&] {
        db_->TakeWriteLock();
        // Returning here commits a transaction that changed nothing, and deleted stays false.
        if (keepOthersDefault && OthersHaveAsDefault(viewId))
            return;
        // The default rows that point at the view are deleted before the view itself.
        Run(QStringLiteral("DELETE * FROM JANUS_WIDOKI_DOMYSLNE WHERE janus_widok_id = ?"), {viewId});
        Run(QStringLiteral("DELETE * FROM JANUS_WIDOKI WHERE janus_widok_id = ?"), {viewId});
        deleted = true;
    });
    return deleted;
}
