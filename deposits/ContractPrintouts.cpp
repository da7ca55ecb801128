/*
 * Sends contract and label printouts to the main window's report control, after the new-contract
 * wizard and from the contract dialogs' print buttons. AfterWizard reads the wizard's number
 * together with its copy, label and printer choices. The three dialog handlers first pass one
 * shared gate, which refuses while the navigator edits, for a record no longer stored, or without
 * a number or positions. Each handler then calls the report with its own arguments.
 */
#include "deposits/ContractPrintouts.h"

#include "deposits/dlgKreator.h"
#include "frame/ProgramValues.h"
#include "frame/frmMain.h"
#include "frame/modActions.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/XForm.h"
#include "platform/reports/QZVReports.h"

namespace ContractPrintouts {

void AfterWizard(const dlgKreator& wizard, bool labelPrinter) {
    const QString number = wizard.NumerMerwastu;
    // An empty number means the wizard run was not saved, so nothing prints.
    if (number.isEmpty()) return;
    QZVReports& reports = modActions::frmMainRef()->QZVReports1();
    // The wizard's straight-to-printer choice applies to every printout of this run.
    const int toPrinter = wizard.BezposrednioDrukarka;
    reports.Report(false, 0, 0, 1, number, 1, QString(), toPrinter);
    // A nonzero DwieKopieUmowy repeats the same contract call to print the second copy.
    if (wizard.DwieKopieUmowy != 0) reports.Report(false, 0, 0, 1, number, 1, QString(), toPrinter);
    // A NumerEtykiet of 0 asks for no label printout.
    if (wizard.NumerEtykiet == 0) return;
    if (labelPrinter)
        reports.Label(false, 0, 0, 1, number, wizard.NumerEtykiet, QString(), toPrinter,
                      QStringLiteral("DrukarkaEtykiet"));
    else
        reports.Report(false, 0, 0, 1, number, wizard.NumerEtykiet, QString(), toPrinter);
}

namespace {

// Checks 1 and 2 of the dialogs' print buttons, and that the contract is still there to be printed.
bool DialogMayPrint(navigator::XForm& form, int navigatorMode, bool hasPositions, const QString& number) {
    // The navigator is editing, so the print is refused silently, before the status bar is
    // touched.
    if (navigatorMode != 0) return false;
    // A print refused must not leave the last file's notice standing, as if it were this one's.
    forms::Ui().ClearStatusMessage();
    // A record deleted elsewhere stops here, before the number and positions are checked.
    if (!form.CurrentRecordStored()) return false;
    if (!hasPositions || number.isEmpty()) {
        forms::MsgBox(QStringLiteral("Brak numeru lub pozycji na merwaście"), forms::vbOKOnly);
        return false;
    }
    return true;
}

} // namespace

void EditDialogContract(navigator::XForm& form, int navigatorMode, bool hasPositions, const QString& number) {
    if (!DialogMayPrint(form, navigatorMode, hasPositions, number)) return;
    modActions::frmMainRef()->QZVReports1().Report(false, 0, 0, 1, number, 1, QString(),
                                                   MainModule::FirmaDefWydrukDrukarka);
}

void EditDialogLabels(navigator::XForm& form, int navigatorMode, bool hasPositions, const QString& number) {
    if (!DialogMayPrint(form, navigatorMode, hasPositions, number)) return;
    // FirmaDefEtykieta goes where the contract call passes 1, and the report is called even when
    // it is 0.
    modActions::frmMainRef()->QZVReports1().Report(false, 0, 0, 1, number, MainModule::FirmaDefEtykieta,
                                                   QString(), MainModule::FirmaDefWydrukDrukarka);
    // Printout 0 prints nothing: a key that does nothing visible leaves the employee lost.
    if (MainModule::FirmaDefEtykieta == 0)
        forms::MsgBox(QStringLiteral("Nie wybrano wydruku etykiety. Wydruk etykiety wybiera się w oknie „Serwis - "
                                     "ustawienia” (menu „Administracja”), w ramce „Opcje wydruku”, na liście „Poza "
                                     "umową drukuj także”."),
                      forms::vbExclamation);
}

void ReleaseDialogContract(navigator::XForm& form, int navigatorMode, bool hasPositions, const QString& number) {
    if (!DialogMayPrint(form, navigatorMode, hasPositions, number)) return;
    // No printer flag is passed here, unlike the intake-edit dialog's contract print.
    modActions::frmMainRef()->QZVReports1().Report(false, 0, 0, 1, number, 1);
}

} // namespace ContractPrintouts
