#include "platform/gridex/GridEX.h"

#include "platform/gridex/GridEXLayout.h"

namespace gridex {

// ---- layout -----------------------------------------------------------------------------------

QString GridEX::LayoutString() const { return GridEXLayout::Write(*this); }

bool GridEX::LoadLayoutString(const QString& layout) {
    GridEXLayout parsed;
    if (!parsed.Read(layout))
        return false;
    parsed.ApplyTo(*this);
    return true;
}

} // namespace gridex
