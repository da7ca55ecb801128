/*
 * Runs the start-up schema check. It stores the passed database and workspace, reads the version
 * from STALE, and compares it with the program's version, both times 100. When the versions are
 * equal, it converts long texts and start-up goes on. A newer database, an empty STALE or a
 * database too old for its contents ends the program. Otherwise the steps run up to 146, long
 * texts are converted and the user is told to start again. Any error rolls back an open step
 * transaction, is reported and ends the program.
 */
#include "schema/modAktualizacje.h"

#include "frame/basCommon.h"
#include "platform/dao/DaoTypes.h"
#include "platform/forms/Ui.h"
#include "platform/vb/ErrObject.h"
#include "platform/vb/VbError.h"

#include <exception>

namespace modAktualizacje {

namespace {

// The error number thrown for a Null version, so that it takes the same catch path as any other
// read failure.
constexpr int errInvalidUseOfNull = 94;

// Reads the stored version; a Null cannot be read as text and takes the error path.
QString ReadVersionText(dao::Recordset& stale) {
    const QVariant value = stale.Fields(QStringLiteral("WersjaBazy")).Value();
    if (value.isNull())
        throw vb::VbError(errInvalidUseOfNull, QStringLiteral("modAktualizacje"));
    return value.toString();
}

} // namespace

bool CheckDBVersion(dao::DatabasePtr database, dao::WorkspacePtr workspace) {
    try {
        UpgradeDatabase = std::move(database);
        auto stale = UpgradeDatabase->OpenRecordset(QStringLiteral("STALE"), dao::dbOpenTable);
        UpgradeWorkspace = std::move(workspace);
        // A table that is both at EOF and at BOF has no row, so there is no stored version to
        // compare.
        if (stale->EOF_() && stale->BOF()) {
            stale->Close();
            return false;
        }
        // The text is built from the two constants, 1 and 46 giving 1.46, and the parsed value is
        // scaled by 100 to give 146.
        ProgramVersion =
            basCommon::ParseNumber(QString::number(ProgramMajor) + QLatin1Char('.') + QString::number(ProgramMinor)) * 100;
        DatabaseVersion = basCommon::ParseNumber(ReadVersionText(*stale)) * 100;
        stale->Close();

        if (DatabaseVersion == ProgramVersion) {
            ConvertLongTexts();
            return true;
        }
        if (DatabaseVersion > ProgramVersion) {
            forms::MsgBox(QStringLiteral("Baza jest nowsza niż program. Program kończy działanie."), forms::vbOKOnly);
            return false;
        }
        // An empty or unreadable version counts as 0; over a database that already holds the
        // later steps' tables, steps 1.20 and 1.21 would put old texts back before failing.
        if (DatabaseVersion < 121 && HoldsObjectsOfLaterSteps()) {
            forms::MsgBox(QStringLiteral("Wersja bazy danych zapisana w tabeli STALE jest pusta, nieczytelna lub "
                                         "niezgodna z zawartością bazy, która zawiera już obiekty nowszej wersji. "
                                         "Aktualizacja nie została wykonana, aby nie uszkodzić danych. "
                                         "Program kończy działanie."),
                          forms::vbOKOnly | forms::vbCritical);
            return false;
        }
        RunUpgradeSteps(146);
        ConvertLongTexts();
        forms::MsgBox(QStringLiteral("Program wykonał aktualizację bazy do wersji: ") + VersionText(DatabaseVersion) +
                          QStringLiteral("\r\n\r\nUruchom program ponownie"),
                      forms::vbOKOnly | forms::vbExclamation);
        // False even after a successful upgrade: the program ends and must be started again on the
        // upgraded database.
        return false;
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
    }
    try {
        // The flag is cleared before Rollback, so a Rollback that throws still leaves it false.
        if (TransactionOpen) {
            TransactionOpen = false;
            UpgradeWorkspace->Rollback();
        }
    } catch (...) {
        // The report below still names the error that ended the check.
    }
    // Reports the error that Err took from the caught exception.
    basCommon::ReportError(QStringLiteral("CheckDBVersion"), QString(), QString());
    forms::MsgBox(QStringLiteral("Błąd aktualizacji bazy. Program kończy działanie!"), forms::vbOKOnly);
    return false;
}

} // namespace modAktualizacje
