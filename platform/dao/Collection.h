#pragma once

#include "platform/dao/DaoError.h"
#include "platform/dao/SqliteFailure.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace dao {

// A DAO collection of named objects (TableDefs, Fields, Indexes, Relations, QueryDefs, Properties).
// Names compare without regard to case. What appending and deleting do to the database is the
// owner's business, given as hooks; Refresh reloads through the loader when there is one.
template <class T>
class Collection {
public:
    using Ptr = std::shared_ptr<T>;
    using Hook = std::function<void(const Ptr&)>;
    using Loader = std::function<QList<Ptr>()>;

    // missing: the number for a name not there; duplicate: for appending a name that is there.
    explicit Collection(QString source = QStringLiteral("DAO.Collection"), int missing = errItemNotFound,
                        int duplicate = 3367)
        : source_(std::move(source)), missing_(missing), duplicate_(duplicate) {}

    void SetHooks(Hook append, Hook remove, Loader loader = nullptr) {
        append_ = std::move(append);
        remove_ = std::move(remove);
        loader_ = std::move(loader);
    }

    int Count() const { return items_.size(); }
    T& Item(int index) const {
        if (index < 0 || index >= items_.size())
            Raise(errItemNotFound, source_);
        return *items_[index];
    }
    T& Item(const QString& name) const {
        const Ptr found = Find(name);
        if (!found)
            Raise(missing_, source_, name);
        return *found;
    }
    T& operator()(const QString& name) const { return Item(name); }
    T& operator()(int index) const { return Item(index); }
    Ptr Find(const QString& name) const {
        for (const Ptr& item : items_)
            if (item->Name().compare(name, Qt::CaseInsensitive) == 0)
                return item;
        return nullptr;
    }
    Ptr At(int index) const { return index >= 0 && index < items_.size() ? items_[index] : nullptr; }

    void Append(const Ptr& item) {
        if (!item || item->Name().isEmpty())
            Raise(3001, source_);
        if (Find(item->Name()))
            Raise(duplicate_, source_, item->Name());
        if (append_)
            append_(item);
        items_ << item;
    }
    void Delete(const QString& name) {
        const Ptr found = Find(name);
        if (!found)
            Raise(errItemNotFound, source_, name);
        if (remove_)
            remove_(found);
        items_.removeAll(found);
    }
    // Objects handed out before stay valid for the collection's lifetime, as references to them may be held.
    void Refresh() {
        if (!loader_)
            return;
        retired_ << items_;
        items_ = loader_();
    }
    // Filling without the hooks, for owners that load what is stored.
    void Reset(QList<Ptr> items) { items_ = std::move(items); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    QString source_;
    int missing_;
    int duplicate_;
    QList<Ptr> items_;
    QList<Ptr> retired_;
    Hook append_;
    Hook remove_;
    Loader loader_;
};

} // namespace dao
