#pragma once

#include "platform/reports/ReportLayout.h"
#include "platform/reports/ReportTemplate.h"

#include <QList>

class QPrinter;

namespace reports {

// Draws a document (the contract): paragraphs and signature captions filled from the heading (the
// first row's values with the report's parameters), the table of all rows; as many pages as it
// takes. Every text is drawn whole, wrapped to its width.
class DocumentPainter {
public:
    static void Paint(const ReportLayout& layout, const ReportRow& heading, const QList<ReportRow>& rows,
                      QPrinter& printer);
};

} // namespace reports
