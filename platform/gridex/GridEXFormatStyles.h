#pragma once

#include "platform/gridex/GridEXFormatStyle.h"

#include <list>

namespace gridex {

// The grid's format styles by name. "Default" colours every record row, "Input" the row being
// edited and the new-row line; both always exist.
class GridEXFormatStyles {
public:
    GridEXFormatStyles();
    int Count() const { return int(styles_.size()); }
    GridEXFormatStyle& Item(const QString& name);   // throws vb::VbError when missing
    GridEXFormatStyle* Find(const QString& name);
    const GridEXFormatStyle* Find(const QString& name) const;
    GridEXFormatStyle& Add(const QString& name);
    const std::list<GridEXFormatStyle>& All() const { return styles_; }

private:
    std::list<GridEXFormatStyle> styles_;   // stable addresses
};

} // namespace gridex
