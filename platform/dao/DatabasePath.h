#pragma once

#include <QString>

namespace dao {

// Fails with 3044 when the database path names a folder: told before anything else about the
// path (its workgroup file, a lock) is tried.
void RefuseFolder(const QString& path, const QString& source);

} // namespace dao
