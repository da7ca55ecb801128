#pragma once

#include "platform/dao/Database.h"

#include <QString>
#include <QVariant>
#include <vector>

// One saved view of a grid as the store returns it.
struct JanusView {
    qint32 Id = 0;
    QVariant UserId;   // Null for a common view
    QString Name;
    QVariant Layout;   // the grid's layout string; Null only in damaged data
    bool System = false;
};

// The saved views of one grid (its grid key) for one user, on the program's database: JANUS_WIDOKI,
// JANUS_WIDOKI_DOMYSLNE and V_JANUS_WIDOKI_DOMYSLNE. The grid key and the view names go into the
// statements as bound parameters. Failures throw the database layer's errors.
class JanusViewStore {
public:
    JanusViewStore() = default;
    JanusViewStore(dao::DatabasePtr db, QString gridKey, qint32 userId);

    const QString& GridKey() const { return key_; }

    // The user's default view of the grid (own or common), 0 when none.
    qint32 DefaultViewId() const;
    // The listed views (widoczny = 1) of the user and the common ones, in the database's order.
    std::vector<JanusView> ListedViews() const;
    // Writes the layout as the user's (owner not 0) or a common (owner 0) view of that name: updates
    // the listed row of that name (any letter case) or adds one. Returns the updated row's id, 0 for a
    // new row.
    qint32 Save(const QString& name, qint32 owner, const QString& layout) const;
    // Whether another user has a view of that name.
    bool OthersHaveView(const QString& name) const;
    // Whether another user has the view as default.
    bool OthersHaveAsDefault(qint32 viewId) const;
    // Removes the user's and the common defaults of the grid and, for a view id other than 0, makes it
    // the user's default; one transaction, nothing changed on failure.
    void SetDefault(qint32 viewId) const;
    // Deletes the view with its default rows; one transaction, nothing changed on failure. With
    // keepOthersDefault a view another user holds as default stays (false), as read under the lock.
    bool Delete(qint32 viewId, bool keepOthersDefault = false) const;

private:
    dao::RecordsetPtr Open(const QString& sql, const QVariantList& params, int type) const;
    void Run(const QString& sql, const QVariantList& params) const;
    void Check() const;
    qint32 SaveLocked(const QString& name, qint32 owner, const QString& layout) const;
    template <typename Body> void InTransaction(Body&& body) const;
    QVariantList UserParams() const { return {userId_, key_}; }

    dao::DatabasePtr db_;
    QString key_;
    qint32 userId_ = 0;
};
