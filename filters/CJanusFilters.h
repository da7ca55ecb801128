#pragma once

#include "platform/vb/Collection.h"

#include <QString>
#include <QVariant>
#include <memory>

class CJanusFilter;

// The program-wide saved-filter store: where saved filters are kept and one entry per list that
// attached a combo box of saved filters, keyed by the grid key (window name "." grid name).
class CJanusFilters {
public:
    QString TableName;
    QString ViewsName;
    QString DataField;
    QString UserDataField;
    qint32 user_id = 0;
    QString Delimiter;

    // A new entry for the grid key; a key already present raises the collection's error.
    std::shared_ptr<CJanusFilter> Add(const QString& Key);
    // The entry by grid key or position; a missing one raises the collection's error.
    std::shared_ptr<CJanusFilter> Item(const QVariant& Index);
    qint32 Count() const { return entries_.Count(); }
    void Remove(const QVariant& Index) { entries_.Remove(Index); }
    void Clear() { entries_.Clear(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    vb::Collection<std::shared_ptr<CJanusFilter>> entries_;
};
