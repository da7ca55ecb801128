#pragma once

namespace MainModule {

// Releases the contract through the release dialog and, when the dialog was left with its
// re-intake command, runs the intake wizard filled from the client's previous released contract
// for the same car (with its items), else from the contract just released (without them).
// Errors, the wizard's and the printing's included, are reported as "MainModule.Odbior".
void Odbior(int& merwast_id);

// Runs the wizard's current instance (with the pre-fill values its caller set on it), prints what
// the saved contract asks for, and drops the instance whether or not a contract was saved.
// Errors pass to the caller.
void NewContractWizard();

} // namespace MainModule
