#pragma once

#include "grid/CJanus.h"

#include <QString>

class CJanusFilter;

// One saved filter: its row of the saved-filter table and the criteria read from its stored value
// string (criteria joined by the store's delimiter, each as column key, text, type and "''").
class CJanusFilterItem {
public:
    qint32 Id = 0;
    QString Name;
    QString Value;
    QString strWhere;
    FilterControls colFilterItems;
    ::CJanusFilter* CJanusFilter = nullptr;

    // Rebuilds the criteria from Value; a field that cannot be read stops the reading, keeping the
    // criteria read so far, and is reported under the grid's name.
    void FillFilterItems();
    // The stored value string of the criteria.
    QString FilterToStr() const;

private:
    void ReadCriteria();
};
