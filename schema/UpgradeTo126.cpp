/*
 * Changes nothing in the database and only advances the version, so the runner records 126.
 */
#include "schema/modAktualizacje.h"

namespace modAktualizacje {

void UpgradeTo126() {
    DatabaseVersion = 126;
}

} // namespace modAktualizacje
