// The deposit list's grid as designed: its twenty columns, sorting, grouping and footers.
#include "deposits/frmLista.h"

#include "deposits/DesignColumns.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXConstants.h"

namespace {

using namespace gridex;

// Each entry gives the field, caption, width, data type and format. merwast_id and klient_id have
// width 0 but stay in the grid, where NewContract looks up merwast_id to select a saved contract.
const DesignColumn Columns[] = {
    {"merwast_id", "merwast_id", 0, jgexDataNumber, ""},
    {"klient_id", "klient_id", 0, jgexDataNumber, ""},
    {"wystawienie_data", "data wyst.", 80, jgexDataDate, "Short Date"},
    {"numerK", "nr kl.", 70, jgexDataText, ""},
    {"numer", "nr mrw.", 90, jgexDataText, ""},
    {"samochod_rejestracja", "rejestracja", 90, jgexDataText, ""},
    {"cena", "cena", 70, jgexDataNumber, "# ##0.00"},
    {"odbior_data", "o. data", 80, jgexDataDate, "Short Date"},
    {"odbior_klient", "o. klient", 110, jgexDataText, ""},
    {"odbior_pracownik", "o. pracownik", 110, jgexDataText, ""},
    {"klient", "klient", 160, jgexDataText, ""},
    {"NIP", "NIP", 90, jgexDataText, ""},
    {"telefon1", "telefon1", 90, jgexDataText, ""},
    {"telefon2", "telefon2", 90, jgexDataText, ""},
    {"samochod_marka", "marka", 100, jgexDataText, ""},
    {"przyjecie_pracownik", "p. pracownik", 110, jgexDataText, ""},
    {"przyjecie_data", "p. data", 80, jgexDataDate, "Short Date"},
    {"przyjecie_klient", "p. klient", 110, jgexDataText, ""},
    {"ilosc_suma", "ilość", 60, jgexDataNumber, "# ##0"},
    {"miejsce_przechowywania", "miejsce przechowywania", 150, jgexDataText, ""},
};

} // namespace

void frmLista::BuildLayout() {
    AddDesignColumns(*jgLista, Columns);
    // Totals for cena and ilosc_suma, the same columns Form_Load ties to the sum boxes; group
    // footers show them per group.
    jgLista->Columns().Item(QStringLiteral("cena")).SetAggregateFunction(jgexSum);
    jgLista->Columns().Item(QStringLiteral("ilosc_suma")).SetAggregateFunction(jgexSum);
    jgLista->SortKeys().Add(QStringLiteral("numer"), jgexSortAscending);
    // Grouping is applied after the numer sort key has been added.
    jgLista->ApplyGrouping();
    jgLista->SetAutomaticSort(true);
    jgLista->SetAllowRowSizing(true);
    jgLista->SetGroupByBoxVisible(true);
    jgLista->SetGroupByBoxInfoText(QStringLiteral("Przeciągnij tu wybraną kolumnę, aby po niej pogrupować ..."));
    jgLista->SetGroupFooters(true);
    jgLista->SetRowHeaders(true);
    jgLista->SetAllowAddNew(true);
    jgLista->SetAllowEdit(true);
    // Deleting is allowed for everyone here; Form_Load, which the constructor runs after this,
    // narrows it to the delete right.
    jgLista->SetAllowDelete(true);
}
