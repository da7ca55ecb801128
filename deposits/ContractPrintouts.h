#pragma once

class dlgKreator;

namespace ContractPrintouts {

// The printouts a saved wizard run asks for, through the start page's report control: the contract,
// its second copy, then the labels (on the label printer when labelPrinter is set). Nothing for an
// unsaved run. Errors pass to the caller.
void AfterWizard(const dlgKreator& wizard, bool labelPrinter);

} // namespace ContractPrintouts
