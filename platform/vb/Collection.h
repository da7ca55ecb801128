#pragma once

#include "platform/vb/VbError.h"
#include "platform/vb/VbText.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

namespace vb {

// VB's Collection: items in the order of adding, positions from 1, optional text keys compared
// without regard to letter case. Failures are VB's run-time errors: 457 for a key already present,
// 5 for a missing key, 9 for a position out of range; a failed call leaves the collection as it was.
// Items keep their address while they stay in the collection (Item returns a reference).
template <typename T> class Collection {
    struct Entry {
        QString key;    // as given; empty when the item has none
        QString folded; // the key as compared
        T item;
    };
    // Small collections (a row's fields) find keys by a scan: a hash per row would cost more than it saves.
    static constexpr std::size_t IndexFrom = 24;
    using Entries = std::vector<std::unique_ptr<Entry>>;

public:
    // Iterates the items in order.
    template <typename Base, typename Value> class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Iterator() = default;
        explicit Iterator(Base it) : it_(it) {}
        reference operator*() const { return (*it_)->item; }
        pointer operator->() const { return &(*it_)->item; }
        Iterator& operator++() {
            ++it_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++it_;
            return old;
        }
        bool operator==(const Iterator& other) const { return it_ == other.it_; }

    private:
        Base it_{};
    };
    using iterator = Iterator<typename Entries::iterator, T>;
    using const_iterator = Iterator<typename Entries::const_iterator, const T>;

    Collection() = default;
    Collection(const Collection& other) { *this = other; }
    Collection& operator=(const Collection& other) {
        if (this == &other) return *this;
        Collection copy;
        for (const auto& e : other.entries_)
            copy.Add(e->item, e->key);
        *this = std::move(copy);
        return *this;
    }
    Collection(Collection&&) noexcept = default;
    Collection& operator=(Collection&&) noexcept = default;

    // Appends an item; a null or empty key adds it without one.
    void Add(T item, const QString& key = QString()) {
        QString folded = Fold(key);
        if (!key.isEmpty() && Lookup(folded))
            throw VbError(457, Source());
        auto entry = std::make_unique<Entry>(Entry{key, std::move(folded), std::move(item)});
        Entry* raw = entry.get();
        entries_.push_back(std::move(entry));
        if (indexed_) {
            if (!key.isEmpty()) byKey_.insert(raw->folded, raw);
        } else if (entries_.size() >= IndexFrom) {
            BuildIndex();
        }
    }

    int Count() const { return static_cast<int>(entries_.size()); }

    T& Item(int position) { return entries_[Checked(position)]->item; }
    const T& Item(int position) const { return entries_[Checked(position)]->item; }
    T& Item(const QString& key) { return Find(key)->item; }
    const T& Item(const QString& key) const { return Find(key)->item; }
    // A number is a position, anything else a key.
    T& Item(const QVariant& index) {
        return IsPosition(index) ? Item(Position(index)) : Item(index.toString());
    }
    const T& Item(const QVariant& index) const {
        return IsPosition(index) ? Item(Position(index)) : Item(index.toString());
    }
    T& Item(const char* key) { return Item(QString::fromUtf8(key)); }
    const T& Item(const char* key) const { return Item(QString::fromUtf8(key)); }
    T& operator[](int position) { return Item(position); }
    T& operator[](const QString& key) { return Item(key); }
    const T& operator[](int position) const { return Item(position); }
    const T& operator[](const QString& key) const { return Item(key); }

    void Remove(int position) { Erase(Checked(position)); }
    void Remove(const QString& key) {
        const Entry* entry = Find(key);
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].get() == entry) {
                Erase(i);
                return;
            }
        }
    }
    void Remove(const char* key) { Remove(QString::fromUtf8(key)); }
    void Remove(const QVariant& index) {
        if (IsPosition(index))
            Remove(Position(index));
        else
            Remove(index.toString());
    }

    void Clear() {
        byKey_.clear();
        indexed_ = false;
        entries_.clear();
    }

    // Whether an item is stored under the key; never fails.
    bool Contains(const QString& key) const { return !key.isEmpty() && Lookup(Fold(key)); }

    iterator begin() { return iterator(entries_.begin()); }
    iterator end() { return iterator(entries_.end()); }
    const_iterator begin() const { return const_iterator(entries_.begin()); }
    const_iterator end() const { return const_iterator(entries_.end()); }

private:
    static QString Source() { return QStringLiteral("Velmora"); }
    // Keys are mostly lower-case ASCII, which folding leaves as it is.
    static QString Fold(const QString& key) {
        for (const QChar c : key)
            if (c.unicode() >= 0x80 || (c.unicode() >= u'A' && c.unicode() <= u'Z'))
                return key.toCaseFolded();
        return key;
    }

    // VB reads a number as a position, Boolean excepted.
    static bool IsPosition(const QVariant& index) {
        return index.typeId() != QMetaType::Bool && IsNumericType(index);
    }
    static int Position(const QVariant& index) {
        const double value = std::nearbyint(index.toDouble()); // halves to even, as VB converts
        if (!(value >= 1.0 && value <= 2147483647.0)) return 0;
        return static_cast<int>(value);
    }

    std::size_t Checked(int position) const {
        if (position < 1 || position > Count())
            throw VbError(9, Source());
        return static_cast<std::size_t>(position - 1);
    }
    Entry* Find(const QString& key) const {
        Entry* entry = key.isEmpty() ? nullptr : Lookup(Fold(key));
        if (!entry) throw VbError(5, Source());
        return entry;
    }
    // The entry under a folded, non-empty key, or null.
    Entry* Lookup(const QString& folded) const {
        if (indexed_) return byKey_.value(folded, nullptr);
        for (const auto& e : entries_)
            if (e->folded == folded && !e->key.isEmpty()) return e.get();
        return nullptr;
    }
    void BuildIndex() {
        byKey_.reserve(static_cast<qsizetype>(entries_.size()) * 2);
        for (const auto& e : entries_)
            if (!e->key.isEmpty()) byKey_.insert(e->folded, e.get());
        indexed_ = true;
    }
    void Erase(std::size_t i) {
        if (indexed_ && !entries_[i]->key.isEmpty()) byKey_.remove(entries_[i]->folded);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    }

    Entries entries_;
    QHash<QString, Entry*> byKey_; // built once the collection holds IndexFrom items
    bool indexed_ = false;
};

} // namespace vb
