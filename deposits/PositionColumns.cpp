/*
 * Holds one static table of the positions grid's design columns and hands it out as a span, so
 * every caller reads the same array.
 */
#include "deposits/PositionColumns.h"

#include "platform/gridex/GridEXConstants.h"

std::span<const DesignColumn> PositionColumns() {
    using namespace gridex;
    // A function-local static is built once on the first call and lives for the whole run, so the
    // returned span never dangles.
    static const DesignColumn columns[] = {
        {"pozycja_id", "pozycja_id", 0, jgexDataNumber, ""},
        {"merwast_id", "merwast_id", 0, jgexDataNumber, ""},
        {"typ_przedmiotu_id", "typ_przedmiotu_id", 0, jgexDataNumber, ""},
        {"opis", "przedmiot", 267, jgexDataText, ""},
        {"ilosc", "ilosc", 60, jgexDataNumber, ""},
        {"numer", "numer", 80, jgexDataText, ""},
        {"stan_bieznika", "bieżnik", 60, jgexDataNumber, ""},
        {"uwagi", "uwagi", 160, jgexDataText, ""},
        {"rok_produkcji", "rok prod.", 70, jgexDataText, ""},
    };
    return columns;
}
