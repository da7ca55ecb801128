#include "schema/StoredQueries.h"
#include "schema/modAktualizacje.h"
#include "schema/modDataBaseManipulation.h"

namespace modAktualizacje {

void UpgradeTo120() {
    // Without the columns that later steps add.
    modDataBaseManipulation::UpdateQueries(QStringLiteral("RAP_001"), StoredQueries::RAP_001_Step120());
    DatabaseVersion = 120;
}

} // namespace modAktualizacje
