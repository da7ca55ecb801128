#pragma once

#include <span>

namespace gridex {
class GridEX;
}

// One column of a list's design layout: its key and data field, caption, width and type.
struct DesignColumn {
    const char* Field;
    const char* Caption;
    int Width; // pixels; 0 hidden
    int DataType;
    const char* Format;
};

// Adds the design columns to the grid in their order; a width of 0 adds the column hidden.
void AddDesignColumns(gridex::GridEX& grid, std::span<const DesignColumn> columns);
