/*
 * Accepts a version only when it exactly equals one of the nine listed values, compared as
 * doubles.
 */
#include "schema/SuppliedDatabase.h"

namespace SuppliedDatabase {

bool IsSupportedVersion(double version) {
    for (double v : {100., 120., 121., 125., 126., 130., 140., 145., 146.})
        if (version == v)
            return true;
    return false;
}

} // namespace SuppliedDatabase
