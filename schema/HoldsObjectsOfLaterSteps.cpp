#include "schema/modAktualizacje.h"

#include "platform/dao/DaoTypes.h"

#include <exception>

namespace modAktualizacje {

bool HoldsObjectsOfLaterSteps() {
    // Tables that steps 1.25, 1.30, 1.40 and 1.45 create; a failed lookup counts as absence.
    static const char* const tables[] = {"TYP_TAKNIE", "TYPOWE_UWAGI", "TYPY_PRAW", "PRAWA",
                                         "STANOWISKA", "TERMINY",      "PLIKI"};
    for (const char* table : tables) {
        try {
            auto rs = UpgradeDatabase->OpenRecordset(QString::fromLatin1(table), dao::dbOpenTable);
            rs->Close();
            return true;
        } catch (const std::exception&) {
        }
    }
    return false;
}

} // namespace modAktualizacje
