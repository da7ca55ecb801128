#pragma once

#include "platform/reports/ReportLayout.h"
#include "platform/reports/ReportTemplate.h"

#include <QList>

class QPrinter;

namespace reports {

// Draws one label per row, Across x Down labels to a page, each filled from its own row. A label's
// texts are drawn whole: wrapped to its width and, where they would run past its edge, set smaller.
class LabelPainter {
public:
    static void Paint(const ReportLayout& layout, const QList<ReportRow>& rows, QPrinter& printer);
};

} // namespace reports
