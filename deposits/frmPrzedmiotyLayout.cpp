// The stored-items grid as designed: seventeen columns, automatic sort, group footers with the sum
// of "ilość".
#include "deposits/frmPrzedmioty.h"

#include "deposits/DesignColumns.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXConstants.h"

namespace {

using namespace gridex;

const DesignColumn Columns[] = {
    {"pozycja_id", "pozycja_id", 0, jgexDataNumber, ""},
    {"merwast_id", "merwast_id", 0, jgexDataNumber, ""},
    {"NIP", "NIP", 90, jgexDataText, ""},
    {"nazwa", "model sam.", 100, jgexDataText, ""},
    {"samochod_rejestracja", "rej.sam.", 80, jgexDataText, ""},
    {"rozmiar", "rozmiar", 80, jgexDataText, ""},
    {"producent", "producent", 90, jgexDataText, ""},
    {"ilosc", "ilość", 50, jgexDataNumber, ""},
    {"numer", "nr merwastu", 90, jgexDataText, ""},
    {"przyjecie_data", "data przyj.", 80, jgexDataDate, "Short Date"},
    {"odbior_data", "data odbioru", 80, jgexDataDate, "Short Date"},
    {"stan_bieznika", "bieżnik", 60, jgexDataNumber, ""},
    {"pozycja_numer", "numer przedm.", 80, jgexDataText, ""},
    {"typ", "typ przedm.", 90, jgexDataText, ""},
    {"model", "model przedm.", 90, jgexDataText, ""},
    {"uwagi", "uwagi", 140, jgexDataText, ""},
    {"miejsce_przechowywania", "miejsce przechowywania", 150, jgexDataText, ""},
};

} // namespace

void frmPrzedmioty::BuildLayout() {
    AddDesignColumns(*jgLista, Columns);
    jgLista->Columns().Item(QStringLiteral("ilosc")).SetAggregateFunction(jgexSum);
    jgLista->SetAutomaticSort(true);
    jgLista->SetGroupFooters(true);
    jgLista->SetRowHeaders(true);
    // Editing is offered so that the edit command reaches the window, which opens the contract.
    jgLista->SetAllowEdit(true);
}
