#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"

#include <QString>

// What an installation supplies, built by the same code for velmora-mkdb and the tests: the base
// database brought forward by the program's own upgrade steps, so that a created and an upgraded
// database are the same by construction.
namespace SuppliedDatabase {

// The versions (times 100) a database can be created at: the base version and each step's target.
bool IsSupportedVersion(double version);

// Creates an empty database file; fails when the file exists.
void CreateEmptyFile(const QString& path);

// Builds the base schema in the empty database `database` (one transaction on `workspace`) and
// runs the upgrade steps up to `version`. Leaves both as modAktualizacje's upgrade objects.
void Build(const dao::DatabasePtr& database, const dao::WorkspacePtr& workspace, double version);

// Stores the hash of `password` as the administrator employee's password.
void SetAdministratorPassword(const QString& password);

// Makes `database` the prepared secured file: empty but for the marker table ZABEZPIECZONA.
void BuildSecuredTemplate(const dao::DatabasePtr& database);

} // namespace SuppliedDatabase
