#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"

#include <QString>

// The schema version check and the upgrade steps.
namespace modAktualizacje {

// The main navigator's database and workspace, stored by the version check; the toolkit and the
// secured-database conversion work on them for the rest of the run.
extern dao::DatabasePtr UpgradeDatabase;
extern dao::WorkspacePtr UpgradeWorkspace;

// The program's version (major, minor) and both versions times 100, as the check computes them.
inline constexpr int ProgramMajor = 1;
inline constexpr int ProgramMinor = 46;
extern double ProgramVersion;
extern double DatabaseVersion;
// A transaction of an upgrade step is open on UpgradeWorkspace.
extern bool TransactionOpen;

// The check run once per start. The navigator owns the database and workspace, so its caller
// passes them in. True: versions equal, start-up goes on; false: the program must end.
bool CheckDBVersion(dao::DatabasePtr database, dao::WorkspacePtr workspace);

// Runs the steps, each with its version update in one transaction on UpgradeWorkspace, while
// DatabaseVersion is below `target` (times 100). A failing step is rolled back and rethrown.
void RunUpgradeSteps(double target);

// Long texts the database still declares with a numeric affinity (every database made before they
// were declared LONGTEXT, at any version) are declared as texts and the numbers they hold become
// the texts they show, all in one transaction; nothing when none is left.
void ConvertLongTexts();

// True when the database already holds tables that only the steps from 1.25 on create; running
// steps 1.20 and 1.21 over it again would put older texts back.
bool HoldsObjectsOfLaterSteps();

// The upgrade steps; each sets DatabaseVersion to its own target when done.
void UpgradeTo120();
void UpgradeTo121();
void UpgradeTo125();
void UpgradeTo126();
void UpgradeTo130();
void UpgradeTo140();
void UpgradeTo145();
void UpgradeTo146();

// A version times 100 as stored in STALE: the shortest decimal form with the decimal comma (1,46; 1,3).
QString VersionText(double version);

} // namespace modAktualizacje
