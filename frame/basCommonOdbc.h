#pragma once

#include <QString>
#include <QVariant>

// The configuration sources of the data source: the INI file and the ODBC system data source in
// the machine-wide registry.
namespace basCommon {

// Applies the INI file (a name in the program folder): takes the data-source name into
// MainModule::strDSN and, when the file names a database, (re)writes the data source.
void RegisterOdbcDsn(const QString& iniFileName);

// The key's value cut at its first NUL (at most 254 characters); empty when the file, the section
// or the key is missing.
QString ReadIni(const QString& filePath, const QString& section, const QString& key);

// The text before its first NUL character, or the whole text.
QString CutAtNul(const QString& text);

// The data source's database path ("DBQ"): empty text when the value is missing, an empty
// (invalid) variant when the data source does not exist. Never fails.
QVariant GetDsnDatabasePath(const QString& dsn);
// The same for the workgroup path ("SystemDB").
QVariant GetDsnSystemDb(const QString& dsn);

} // namespace basCommon
