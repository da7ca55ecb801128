#pragma once

class QString;
class dlgKreator;

namespace navigator {
class XForm;
}

namespace ContractPrintouts {

// The printouts a saved wizard run asks for, through the start page's report control: the contract,
// its second copy, then the labels (on the label printer when labelPrinter is set). Nothing for an
// unsaved run. Errors pass to the caller.
void AfterWizard(const dlgKreator& wizard, bool labelPrinter);

// The contract dialogs' print buttons, given the dialog's record form. Nothing while the dialog's
// navigator edits (mode not 0); for a contract another workstation deleted since the dialog read it,
// the record form's message, and the dialog closes; without a number or without positions the
// message "Brak numeru lub pozycji na merwaście"; a printout refused takes the last file's notice
// off the status bar. Errors pass to the caller.
// Intake-edit dialog, "Wydruk umowy (F9)": printout 1 with the company's straight-to-printer flag.
void EditDialogContract(navigator::XForm& form, int navigatorMode, bool hasPositions, const QString& number);
// Intake-edit dialog, "Wydruk etykiety (F12)": the company's label printout, 0 included; with 0
// the employee is told that no label printout is chosen and where to choose one.
void EditDialogLabels(navigator::XForm& form, int navigatorMode, bool hasPositions, const QString& number);
// Release dialog, "Wydruk umowy (F9)": the six-argument report call.
void ReleaseDialogContract(navigator::XForm& form, int navigatorMode, bool hasPositions, const QString& number);

} // namespace ContractPrintouts
