/*
 * Step 1.46 changes no schema and only records version 146.
 */
#include "schema/modAktualizacje.h"

namespace modAktualizacje {

void UpgradeTo146() {
    DatabaseVersion = 146;
}

} // namespace modAktualizacje
