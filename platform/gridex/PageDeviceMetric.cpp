/*
 * Answers paint-device metric queries for a page whose size is given in device pixels at dpi:
 * sizes in pixels and truncated millimetres, dpi for every resolution query, and a pixel ratio of
 * 1.
 */
#include "platform/gridex/PageDeviceMetric.h"

#include <climits>

namespace gridex {

int PageDeviceMetric(QPaintDevice::PaintDeviceMetric metric, const QSizeF& page, int dpi) {
    switch (metric) {
    case QPaintDevice::PdmWidth: return int(page.width());
    case QPaintDevice::PdmHeight: return int(page.height());
    // Example: 2480 pixels at 300 dpi gives 2480*25.4/300 ≈ 209.97, truncated to 209.
    case QPaintDevice::PdmWidthMM: return int(page.width() * 25.4 / dpi);
    case QPaintDevice::PdmHeightMM: return int(page.height() * 25.4 / dpi);
    case QPaintDevice::PdmNumColors: return INT_MAX;
    case QPaintDevice::PdmDepth: return 32;
    case QPaintDevice::PdmDpiX:
    case QPaintDevice::PdmDpiY:
    case QPaintDevice::PdmPhysicalDpiX:
    case QPaintDevice::PdmPhysicalDpiY: return dpi;
    case QPaintDevice::PdmDevicePixelRatio: return 1;
    // The scaled ratio is 1 multiplied by Qt's scale factor.
    case QPaintDevice::PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    // Any other metric answers 0.
    default: return 0;
    }
}

} // namespace gridex
