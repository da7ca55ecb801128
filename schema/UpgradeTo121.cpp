#include "frame/ErrorGuard.h"
#include "schema/modAktualizacje.h"
#include "schema/modDataBaseManipulation.h"

namespace modAktualizacje {

void UpgradeTo121() {
    using modDataBaseManipulation::SQLExecution;
    SQLExecution(QStringLiteral("Update RAP_wydruki_raportow set nazwa = 'naklejki (1 przedmiot - 1 naklejka)' "
                                "WHERE wydruk_nr = 2 "));
    // From here on failures are ignored: the printout may exist already.
    OnErrorResumeNext([] {
        SQLExecution(QStringLiteral("Insert into RAP_wydruki_raportow values (1, 6, 'naklejki (zawsze 4 na A4)','', "
                                    "'.\\raporty\\r001006.rpt')"));
    });
    DatabaseVersion = 121;
}

} // namespace modAktualizacje
