#pragma once

#include <QString>
#include <optional>

namespace dao {
class Database;
}

namespace reports {

struct AskedParameters {
    QString Condition;   // Jet condition over the report's data query (empty: all rows)
    QString Description; // what was asked and answered, for the printout's header
};

// Asks the employee the report's parameters (RAP_PARAMETRY_RAPORTOW, in their order): a text
// narrows its column to values that contain it, a date parameter asks from and to; a date it
// cannot read is refused with its box kept open for correction. An empty answer leaves its
// parameter out; a cancelled box cancels the printout (none).
std::optional<AskedParameters> AskParameters(dao::Database& database, int report);

} // namespace reports
