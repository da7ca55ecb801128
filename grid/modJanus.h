#pragma once

#include "filters/CJanusFilters.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"

#include <QFont>
#include <QIcon>
#include <QString>
#include <functional>
#include <optional>

// Program-wide objects of the grid managers.
namespace modJanus {

// The grid managers' common workspace "JanusWorkspace" and its database, opened by the first
// grid manager that connects and kept for the whole run.
extern dao::WorkspacePtr wsJanus;
extern dao::DatabasePtr dbJanus;

// The open workspace of that name that a grid manager created for itself, or none.
dao::WorkspacePtr FindWorkspace(const QString& name);
void AddWorkspace(const dao::WorkspacePtr& workspace);

// The program-wide saved-filter store.
extern CJanusFilters JanusFilters;
// The picture of the filter row's button bar: the main window's filter button.
extern QIcon FilterPicture;

// Registers the common connection with the program's connections once: closed before the
// database file is replaced, reopened (by reopen) afterwards.
void RegisterCommonConnection(const std::function<void()>& reopen);

// Set while a grid manager's tab-strip guard runs, so that the tab changes it causes are not guarded.
extern bool bJanusTabSwitching;

// Sets up the program-wide saved-filter store once per run.
void InitJanusFilters();

// Takes the first field off Text (changed in place): the part before the first Delimiter, trimmed,
// or the whole trimmed text when there is none (Text then becomes empty).
QString PopToken(QString& Text, const QString& Delimiter);

// A currency value cut, never rounded, to two decimals on its text with the decimal comma
// (12,349 -> 12,34; -0,999 -> -0,99); a value without decimals comes back unchanged.
double TruncateTo2Decimals(double Value);

// Forgets the common connection, the workspaces and the program-wide settings (tests).
void Reset();

} // namespace modJanus
