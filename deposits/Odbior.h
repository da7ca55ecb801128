#pragma once

namespace MainModule {

// Releases the contract through the release dialog. Errors are reported as "MainModule.Odbior".
// (The re-intake through the wizard comes with the release flow.)
void Odbior(int& merwast_id);

} // namespace MainModule
