#pragma once

#include "platform/vb/VbError.h"

#include <functional>

// Runs a call and returns the number of the VB error it raised, 0 when it raised none.
inline int ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::VbError& e) {
        return e.Number();
    }
    return 0;
}
