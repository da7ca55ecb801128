#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"

#include <QString>

// Program-wide objects of the grid managers.
namespace modJanus {

// The grid managers' common workspace "JanusWorkspace" and its database, opened by the first
// grid manager that connects and kept for the whole run.
extern dao::WorkspacePtr wsJanus;
extern dao::DatabasePtr dbJanus;

// The open workspace of that name that a grid manager created for itself, or none.
dao::WorkspacePtr FindWorkspace(const QString& name);
void AddWorkspace(const dao::WorkspacePtr& workspace);

// Sets up the program-wide saved-filter store once per run.
void InitJanusFilters();

// Forgets the common connection and the workspaces (tests).
void Reset();

} // namespace modJanus
