#pragma once

#include "platform/reports/ReportLayout.h"
#include "platform/reports/ReportTemplate.h"

#include <QList>

class QPrinter;

namespace reports {

// Draws a document (the contract): paragraphs filled from the first row, the table of all rows,
// signature lines; as many pages as it takes.
class DocumentPainter {
public:
    static void Paint(const ReportLayout& layout, const QList<ReportRow>& rows, QPrinter& printer);
};

} // namespace reports
