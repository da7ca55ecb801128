#pragma once

#include "grid/CField.h"
#include "platform/vb/Collection.h"

#include <QString>
#include <QVariant>

// The fields of one in-memory row, keyed by name without regard to letter case, in the order of adding.
// The collection's errors reach the caller unchanged. Not copyable: a copy that shared its
// CField objects with the source would let an edit of one row change the other (see CopyFields).
class CFields {
public:
    CFields() = default;
    CFields(const CFields&) = delete;
    CFields& operator=(const CFields&) = delete;
    CFields(CFields&&) noexcept = default;
    CFields& operator=(CFields&&) noexcept = default;

    // Adds the field under the name, then sets its Name; returns the field.
    CFieldPtr Add(CFieldPtr field, const QString& name = QString());
    int Count() const { return items_.Count(); }
    // A number is a position (from 1), anything else a name.
    void Remove(const QVariant& index) { items_.Remove(index); }
    void Remove(int position) { items_.Remove(position); }
    void Remove(const QString& name) { items_.Remove(name); }
    void Remove(const char* name) { items_.Remove(name); }
    void Clear() { items_.Clear(); }
    const CFieldPtr& Item(const QVariant& index) const { return items_.Item(index); }
    const CFieldPtr& Item(int position) const { return items_.Item(position); }
    const CFieldPtr& Item(const QString& name) const { return items_.Item(name); }
    const CFieldPtr& Item(const char* name) const { return items_.Item(name); }
    // The default member: row.Fields["ilosc"]->Value.
    const CFieldPtr& operator[](int position) const { return Item(position); }
    const CFieldPtr& operator[](const QString& name) const { return Item(name); }
    const CFieldPtr& operator[](const char* name) const { return Item(name); }

    vb::Collection<CFieldPtr>::const_iterator begin() const { return items_.begin(); }
    vb::Collection<CFieldPtr>::const_iterator end() const { return items_.end(); }

private:
    vb::Collection<CFieldPtr> items_;
};
