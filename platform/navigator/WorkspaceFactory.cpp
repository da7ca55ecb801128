#include "platform/navigator/WorkspaceFactory.h"

#include "platform/dao/DBEngine.h"

namespace navigator {

namespace {
WorkspaceFactory::Opener& Current() {
    static WorkspaceFactory::Opener opener;
    return opener;
}
} // namespace

dao::WorkspacePtr WorkspaceFactory::Open(const ConnectionSettings& settings) {
    if (Current())
        return Current()(settings);
    // The engine's log-on: 3028 for the workgroup file, 3029 for the account (its text never holds the password).
    dao::DBEngine::SetSystemDB(settings.SystemDB);
    return dao::DBEngine::CreateWorkspace(settings.WorkspaceName, settings.UserName, settings.Password);
}

WorkspaceFactory::Opener WorkspaceFactory::Set(Opener opener) {
    Opener previous = std::move(Current());
    Current() = std::move(opener);
    return previous;
}

} // namespace navigator
