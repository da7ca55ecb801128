#include "deposits/ContractPrintouts.h"

#include "deposits/dlgKreator.h"
#include "frame/frmMain.h"
#include "frame/modActions.h"
#include "platform/reports/QZVReports.h"

namespace ContractPrintouts {

void AfterWizard(const dlgKreator& wizard, bool labelPrinter) {
    const QString number = wizard.NumerMerwastu;
    if (number.isEmpty())
        return;
    QZVReports& reports = modActions::frmMainRef()->QZVReports1();
    const int toPrinter = wizard.BezposrednioDrukarka;
    reports.Report(false, 0, 0, 1, number, 1, QString(), toPrinter);
    if (wizard.DwieKopieUmowy != 0)
        reports.Report(false, 0, 0, 1, number, 1, QString(), toPrinter);
    if (wizard.NumerEtykiet == 0)
        return;
    if (labelPrinter)
        reports.Label(false, 0, 0, 1, number, wizard.NumerEtykiet, QString(), toPrinter,
                      QStringLiteral("DrukarkaEtykiet"));
    else
        reports.Report(false, 0, 0, 1, number, wizard.NumerEtykiet, QString(), toPrinter);
}

} // namespace ContractPrintouts
