/*
 * Defines the database and workspace that the version check stores for the upgrade.
 */
#include "schema/modAktualizacje.h"

namespace modAktualizacje {

dao::DatabasePtr UpgradeDatabase;
dao::WorkspacePtr UpgradeWorkspace;

} // namespace modAktualizacje
