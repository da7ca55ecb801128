#include "platform/gridex/GridEX.h"

#include "platform/gridex/GridEXLayout.h"
#include "platform/vb/VbError.h"

namespace gridex {

// ---- layout -----------------------------------------------------------------------------------

QString GridEX::LayoutString() const { return GridEXLayout::Write(*this); }

bool GridEX::LoadLayoutString(const QString& layout) {
    GridEXLayout parsed;
    if (!parsed.Read(layout))
        throw vb::VbError(380, QStringLiteral("GridEX"), QStringLiteral("Nieprawidłowy układ listy."));
    parsed.ApplyTo(*this);
    RefreshLook();
    return true;
}

} // namespace gridex
