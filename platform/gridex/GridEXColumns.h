#pragma once

#include "platform/gridex/GridEXColumn.h"

#include <memory>
#include <vector>

namespace gridex {

class GridEX;

// The columns of a grid, by index (from 1, the order of adding), by key (any letter case)
// and by display position (from 1). A missing item throws vb::VbError.
class GridEXColumns {
public:
    explicit GridEXColumns(GridEX* grid) : grid_(grid) {}

    int Count() const { return int(columns_.size()); }
    GridEXColumn& Item(int index) const;
    GridEXColumn& Item(const QString& key) const;
    GridEXColumn* Find(const QString& key) const;  // nullptr when missing
    GridEXColumn& ItemByPosition(int position) const;
    GridEXColumn& Add(const QString& caption = QString(), int columnType = jgexText,
                      int editType = jgexEditTextBox, const QString& key = QString());
    void Remove(int index);
    void Clear();

    // Columns in display order.
    std::vector<GridEXColumn*> InPositionOrder() const;

private:
    friend class GridEX;
    friend class GridEXLayout;
    void Renumber();       // indexes 1..n after a removal
    void SetPositions(const std::vector<GridEXColumn*>& order);

    GridEX* grid_;
    std::vector<std::unique_ptr<GridEXColumn>> columns_;
};

} // namespace gridex
