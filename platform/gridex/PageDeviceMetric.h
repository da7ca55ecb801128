#pragma once

#include <QPaintDevice>
#include <QSizeF>

namespace gridex {

// What a paint device that stands for a page of paper answers of itself: its size in device
// pixels and millimetres at its resolution, full colour, no scaling.
int PageDeviceMetric(QPaintDevice::PaintDeviceMetric metric, const QSizeF& page, int dpi);

} // namespace gridex
