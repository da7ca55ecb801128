/*
 * Raises the upgrade database from DatabaseVersion to a target by running, one transaction each,
 * the step whose bound is the first one above the current version. Each step sets DatabaseVersion
 * itself. The runner writes that value into STALE.WersjaBazy in the same transaction before
 * committing.
 */
#include "schema/modAktualizacje.h"

#include <array>

namespace modAktualizacje {

namespace {

struct Step {
    double Bound;
    void (*Run)();
};

constexpr std::array<Step, 8> Steps{{
    {120, UpgradeTo120},
    {121, UpgradeTo121},
    {125, UpgradeTo125},
    {126, UpgradeTo126},
    {130, UpgradeTo130},
    {140, UpgradeTo140},
    {145, UpgradeTo145},
    {146, UpgradeTo146},
}};

} // namespace

void RunUpgradeSteps(double target) {
    try {
        while (DatabaseVersion < target) {
            const Step* next = nullptr;
            for (const Step& step : Steps) {
                // Takes the first bound above the current version, so a database at 122 runs
                // UpgradeTo125 next. Run must raise DatabaseVersion to at least that bound, or the
                // same step is picked again.
                if (DatabaseVersion < step.Bound) {
                    next = &step;
                    break;
                }
            }
            // Ends quietly when no step remains or the next bound passes the target: from 121 with
            // target 123 it stops at 121.
            if (!next || next->Bound > target)
                break;
            UpgradeWorkspace->BeginTrans();
            TransactionOpen = true;
            next->Run();
            // Writes the version that the step itself set, inside the step's transaction.
            UpgradeDatabase->Execute(QStringLiteral("UPDATE STALE SET WersjaBazy = '") + VersionText(DatabaseVersion) +
                                     QStringLiteral("'"));
            UpgradeWorkspace->CommitTrans();
            TransactionOpen = false;
        }
    } catch (...) {
        // The failing step vanishes together with its version update; earlier steps stay committed.
        if (TransactionOpen) {
            TransactionOpen = false;
            UpgradeWorkspace->Rollback();
        }
        throw;
    }
}

} // namespace modAktualizacje
