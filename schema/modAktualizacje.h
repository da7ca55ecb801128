#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"

// The schema version check and the upgrade steps.
namespace modAktualizacje {

// The main navigator's database and workspace, stored by the version check; the toolkit and the
// secured-database conversion work on them for the rest of the run.
extern dao::DatabasePtr UpgradeDatabase;
extern dao::WorkspacePtr UpgradeWorkspace;

} // namespace modAktualizacje
