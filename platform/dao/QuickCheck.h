#pragma once

#include <QString>

namespace dao {

// Whether a closed database file (a copy or an archive nobody writes) opens as a database and
// passes SQLite's quick check. It is read as it stands: no lock is taken and no side file made.
bool PassesQuickCheck(const QString& path);

} // namespace dao
