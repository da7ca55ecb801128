#include "platform/gridex/GridEX.h"

#include "platform/gridex/GEXPreview.h"
#include "platform/gridex/GridEXPageDrawer.h"

namespace gridex {

// ---- printing ---------------------------------------------------------------------------------

int GridEX::PrintPages(QPagedPaintDevice& device) const { return GridEXPageDrawer(*this).Draw(device); }

void GridEX::PrintPreview(GEXPreview& preview) { preview.Render(*this); }

} // namespace gridex
