#include "grid/modJanus.h"

#include <QHash>

namespace modJanus {

dao::WorkspacePtr wsJanus;
dao::DatabasePtr dbJanus;

namespace {
// Only weak references: an instance's own workspace lives as long as that instance.
QHash<QString, std::weak_ptr<dao::Workspace>>& Named() {
    static QHash<QString, std::weak_ptr<dao::Workspace>> named;
    return named;
}
} // namespace

dao::WorkspacePtr FindWorkspace(const QString& name) {
    return Named().value(name.toCaseFolded()).lock();
}

void AddWorkspace(const dao::WorkspacePtr& workspace) {
    if (workspace)
        Named().insert(workspace->Name().toCaseFolded(), workspace);
}

void InitJanusFilters() {
    // The saved-filter store comes with the filter row; nothing to set up before it.
}

void Reset() {
    wsJanus.reset();
    dbJanus.reset();
    Named().clear();
}

} // namespace modJanus
