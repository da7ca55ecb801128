/*
 * Keeps each serve flow as a static callback that any code may assign; until it is assigned, it
 * does nothing.
 */
#include "calendar/ServeFlows.h"

namespace ServeFlows {

std::function<void(qint32)>& Odbior() {
    static std::function<void(qint32)> flow = [](qint32) {};
    return flow;
}

std::function<void()>& NewContractWizard() {
    static std::function<void()> flow = [] {};
    return flow;
}

} // namespace ServeFlows
