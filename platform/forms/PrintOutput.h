#pragma once

#include <QSizeF>
#include <QPageLayout>
#include <QString>
#include <functional>

class QPrinter;

namespace forms {

// Where a printout goes: a PDF file in the PDF folder when the installation names one; a PDF file
// chosen by the employee when the machine has no printer; otherwise the printer at once, or a
// preview from which it can be printed.
struct OutputRequest {
    QString DocumentName;   // the PDF file's name without its extension
    bool StraightToPrinter = false;
    QString PrinterName;    // a printer of this name when one exists, else the default one
    QString PdfFolder;
    QSizeF PageMm{210, 297};
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    int Pages = 0;          // the pages expected, when known: the progress shows done of them
};

// The page a printout of the request is drawn on once given the page layout: the layout as the
// device it goes to holds it (a printer keeps its least margins) and the device's resolution. A
// preview drawn on the same page lays the printout out as it prints.
struct PrintedPage {
    QPageLayout Layout;
    int Dpi = 0;
};
PrintedPage PageOf(const OutputRequest& request, const QPageLayout& layout);

// Renders through the painter callback; returns the PDF file written (empty when none).
// Printing shows its pages done in a progress window whose "Anuluj" stops it: a PDF file is
// written whole or not at all. A file or printer that cannot be written is told in Polish, naming
// it; once a PDF file is written, the status bar names it, and a printout not made (cancelled,
// refused, or gone to a printer) leaves no earlier file named there.
QString Output(const OutputRequest& request, const std::function<void(QPrinter&)>& render);

} // namespace forms
