#pragma once

#include "platform/navigator/ConnectionSettings.h"
#include "platform/dao/Workspace.h"

#include <functional>

namespace navigator {

// How a navigator logs on: opens a workspace under the account of the settings.
// The database engine's log-on is the default; tests install their own.
class WorkspaceFactory {
public:
    using Opener = std::function<dao::WorkspacePtr(const ConnectionSettings&)>;

    static dao::WorkspacePtr Open(const ConnectionSettings& settings);
    // Installs an opener and returns the one it replaces (an empty one restores the default).
    static Opener Set(Opener opener);
};

} // namespace navigator
