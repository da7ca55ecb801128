/*
 * The defaults are an A4 portrait page with 15 mm margins and an 8-point footer font.
 * ShowPageSetup chooses a dialog by the printer's output format and stores the layout only when
 * the dialog is accepted. Clear empties the header and footer texts only, leaving the font, the
 * layout and the switches.
 */
#include "platform/gridex/GridEXPrinterSettings.h"

#include "platform/forms/Ui.h"
#include "platform/gridex/GridEXPageSetupDialog.h"

#include <QPageSetupDialog>
#include <QPrinter>

namespace gridex {

GridEXPrinterSettings::GridEXPrinterSettings()
    : footerFont_(QStringLiteral("Arial"), 8),
      pageLayout_(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter) {}

bool GridEXPrinterSettings::ShowPageSetup(QWidget* owner) {
    QPrinter printer;
    // The system's dialog serves printers only; without one, printouts are PDF files and our own
    // dialog sets the page.
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        GridEXPageSetupDialog dialog(pageLayout_, owner);
        if (forms::Ui().ExecDialog(dialog) != QDialog::Accepted)
            return false;
        pageLayout_ = dialog.PageLayout();
        return true;
    }
    // The system dialog starts from the stored layout through the printer, and the result is read
    // back from that printer.
    printer.setPageLayout(pageLayout_);
    QPageSetupDialog dialog(&printer, owner);
    if (forms::Ui().ExecDialog(dialog) != QDialog::Accepted)
        return false;
    pageLayout_ = printer.pageLayout();
    return true;
}

void GridEXPrinterSettings::Clear() {
    headers_.clear();
    footers_.clear();
}

} // namespace gridex
