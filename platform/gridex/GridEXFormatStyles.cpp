/*
 * Named cell styles, looked up ignoring case; "Default" and "Input" exist from construction. Add
 * returns the existing style of that name instead of adding a second one, and Item raises error 9
 * for an unknown name.
 */
#include "platform/gridex/GridEXFormatStyles.h"

#include "platform/vb/VbError.h"

namespace gridex {

GridEXFormatStyles::GridEXFormatStyles() {
    Add(QStringLiteral("Default"));
    Add(QStringLiteral("Input"));
}

GridEXFormatStyle* GridEXFormatStyles::Find(const QString& name) {
    for (auto& s : styles_)
        if (s.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const GridEXFormatStyle* GridEXFormatStyles::Find(const QString& name) const {
    // The const lookup reuses the non-const one, which changes nothing.
    return const_cast<GridEXFormatStyles*>(this)->Find(name);
}

GridEXFormatStyle& GridEXFormatStyles::Item(const QString& name) {
    if (auto* s = Find(name))
        return *s;
    throw vb::VbError(9, QStringLiteral("GridEX"));
}

GridEXFormatStyle& GridEXFormatStyles::Add(const QString& name) {
    if (auto* s = Find(name))
        return *s;
    styles_.push_back(GridEXFormatStyle{name, QColor(), QColor()});
    return styles_.back();
}

} // namespace gridex
