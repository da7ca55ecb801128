#pragma once

#include <QtGlobal>
#include <functional>

// What the calendar's serve command hands over: the release flow of a linked merwast and the
// intake wizard. Until the release flow and the wizard are wired here, each does nothing.
namespace ServeFlows {

std::function<void(qint32 merwastId)>& Odbior();
std::function<void()>& NewContractWizard();

} // namespace ServeFlows
