#pragma once

#include <QString>

// The base database: what every supplied database holds at the oldest supported version and
// what the upgrade steps take for granted. Everything is built on modAktualizacje's
// UpgradeDatabase, through the schema-change toolkit and plain statements, so the steps then
// bring it forward exactly as they bring an installed database.
namespace BaseSchema {

// The oldest supported version, times 100, stored as "1,0".
inline constexpr double BaseVersion = 100;
// The one employee of a supplied database.
inline const QString AdministratorName = QStringLiteral("Administrator");

// Tables, fixed rows and stored queries, in that order.
void Build();

void CreateTables();
void InsertRows();
void InsertQueries();

} // namespace BaseSchema
