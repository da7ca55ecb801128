/*
 * Holds one process-wide opener in a function-local static. Open delegates to it and throws a
 * DaoError when none is installed.
 */
#include "platform/navigator/WorkspaceFactory.h"

#include "platform/dao/DaoError.h"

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
    throw dao::DaoError(dao::errWorkgroupFile, QStringLiteral("DAO.DBEngine"),
                        QStringLiteral("Silnik bazy danych nie jest dostępny."));
}

WorkspaceFactory::Opener WorkspaceFactory::Set(Opener opener) {
    // The replaced opener is returned so a caller can put it back with another Set.
    Opener previous = std::move(Current());
    Current() = std::move(opener);
    return previous;
}

} // namespace navigator
