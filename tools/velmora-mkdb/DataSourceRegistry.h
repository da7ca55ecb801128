#pragma once

#include <QString>

// Writes into the hive file `hivePath` the ODBC system data source "QZV_MERWAST" that names the
// database and the workgroup file, as the program's INI step would, so the program starts with no
// further set-up. Throws vb::VbError when the hive cannot be written.
void RegisterDataSource(const QString& hivePath, const QString& databasePath, const QString& workgroupPath);
