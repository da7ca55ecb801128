#include "platform/gridex/GridEX.h"

#include "platform/forms/ProgressPrinter.h"
#include "platform/gridex/GEXPreview.h"
#include "platform/gridex/GridEXPageDrawer.h"

namespace gridex {

// ---- printing ---------------------------------------------------------------------------------

int GridEX::PrintPages(QPagedPaintDevice& device) const {
    GridEXPageDrawer drawer(*this);
    // A printer that shows its progress shows the reading and measuring of the rows too.
    if (auto* printer = dynamic_cast<forms::ProgressPrinter*>(&device))
        drawer.RowsMeasured = [printer](int done, int total) { printer->RowsMeasured(done, total); };
    return drawer.Draw(device);
}

void GridEX::PrintPreview(GEXPreview& preview) { preview.Render(*this); }

} // namespace gridex
