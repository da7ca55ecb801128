/*
 * Keeps a grid's columns in the order they were added, each with an index from 1 and a separate
 * display position from 1. Lookups by index, key or position throw vb::VbError when nothing
 * matches. Add, Remove and Clear tell the grid to rebuild its columns. After a removal, indexes
 * and positions are renumbered so that both run 1..n without gaps.
 */
#include "platform/gridex/GridEXColumns.h"

#include "platform/gridex/GridEX.h"
#include "platform/vb/VbError.h"

#include <algorithm>

namespace gridex {

namespace {
[[noreturn]] void Missing() {
    throw vb::VbError(9, QStringLiteral("GridEX"));
}
} // namespace

GridEXColumn& GridEXColumns::Item(int index) const {
    if (index < 1 || index > Count())
        Missing();
    return *columns_[index - 1];
}

GridEXColumn* GridEXColumns::Find(const QString& key) const {
    for (const auto& c : columns_)
        if (c->Key().compare(key, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

GridEXColumn& GridEXColumns::Item(const QString& key) const {
    // Find returns the first column whose key matches in any letter case, so Item(key) does the
    // same.
    if (auto* c = Find(key))
        return *c;
    Missing();
}

GridEXColumn& GridEXColumns::ItemByPosition(int position) const {
    for (const auto& c : columns_)
        if (c->ColPosition() == position)
            return *c;
    Missing();
}

GridEXColumn& GridEXColumns::Add(const QString& caption, int columnType, int editType, const QString& key) {
    // An empty key is never checked, so any number of columns may have none; a key already used,
    // in any case, throws error 457.
    if (!key.isEmpty() && Find(key))
        throw vb::VbError(457, QStringLiteral("GridEX"));
    // Index and position are both taken from the count before the push, so the new column comes
    // last in both orders: with two columns, it gets index 3 and position 3.
    auto column = std::make_unique<GridEXColumn>(grid_, Count() + 1, key);
    column->caption_ = caption;
    column->columnType_ = columnType;
    column->editType_ = editType;
    column->position_ = Count() + 1;
    columns_.push_back(std::move(column));
    if (grid_)
        grid_->ColumnsReset();
    return *columns_.back();
}

void GridEXColumns::Remove(int index) {
    // Item is called only to throw for an index outside 1..Count before anything is erased.
    Item(index);
    columns_.erase(columns_.begin() + (index - 1));
    Renumber();
    if (grid_)
        grid_->ColumnsReset();
}

void GridEXColumns::Clear() {
    columns_.clear();
    if (grid_)
        grid_->ColumnsReset();
}

std::vector<GridEXColumn*> GridEXColumns::InPositionOrder() const {
    std::vector<GridEXColumn*> order;
    for (const auto& c : columns_)
        order.push_back(c.get());
    // The sort is stable, so columns with the same position stay in index order.
    std::stable_sort(order.begin(), order.end(),
                     [](const GridEXColumn* a, const GridEXColumn* b) { return a->ColPosition() < b->ColPosition(); });
    return order;
}

void GridEXColumns::Renumber() {
    // The display order is read before the indexes change. Example: after the column at position 2
    // of three is removed, positions 1 and 3 become 1 and 2.
    auto order = InPositionOrder();
    for (int i = 0; i < Count(); ++i)
        columns_[i]->index_ = i + 1;
    SetPositions(order);
}

void GridEXColumns::SetPositions(const std::vector<GridEXColumn*>& order) {
    int position = 1;
    for (auto* c : order)
        c->position_ = position++;
}

} // namespace gridex
