// The deposit list's grid as designed: its twenty columns, sorting, grouping and footers.
#include "deposits/frmLista.h"

#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXConstants.h"

namespace {

struct DesignColumn {
    const char* Caption;
    const char* Field;
    int Width; // pixels; 0 hidden
    int DataType;
    const char* Format;
};

using namespace gridex;

const DesignColumn Columns[] = {
    {"merwast_id", "merwast_id", 0, jgexDataNumber, ""},
    {"klient_id", "klient_id", 0, jgexDataNumber, ""},
    {"data wyst.", "wystawienie_data", 80, jgexDataDate, "Short Date"},
    {"nr kl.", "numerK", 70, jgexDataText, ""},
    {"nr mrw.", "numer", 90, jgexDataText, ""},
    {"rejestracja", "samochod_rejestracja", 90, jgexDataText, ""},
    {"cena", "cena", 70, jgexDataNumber, "# ##0.00"},
    {"o. data", "odbior_data", 80, jgexDataDate, "Short Date"},
    {"o. klient", "odbior_klient", 110, jgexDataText, ""},
    {"o. pracownik", "odbior_pracownik", 110, jgexDataText, ""},
    {"klient", "klient", 160, jgexDataText, ""},
    {"NIP", "NIP", 90, jgexDataText, ""},
    {"telefon1", "telefon1", 90, jgexDataText, ""},
    {"telefon2", "telefon2", 90, jgexDataText, ""},
    {"marka", "samochod_marka", 100, jgexDataText, ""},
    {"p. pracownik", "przyjecie_pracownik", 110, jgexDataText, ""},
    {"p. data", "przyjecie_data", 80, jgexDataDate, "Short Date"},
    {"p. klient", "przyjecie_klient", 110, jgexDataText, ""},
    {"ilość", "ilosc_suma", 60, jgexDataNumber, "# ##0"},
    {"miejsce przechowywania", "miejsce_przechowywania", 150, jgexDataText, ""},
};

} // namespace

void frmLista::BuildLayout() {
    for (const DesignColumn& design : Columns) {
        const QString field = QString::fromUtf8(design.Field);
        GridEXColumn& column = jgLista->Columns().Add(QString::fromUtf8(design.Caption), jgexText, jgexEditNone, field);
        column.SetDataField(field);
        column.SetDataType(design.DataType);
        if (*design.Format)
            column.SetFormat(QString::fromUtf8(design.Format));
        if (design.Width > 0)
            column.SetWidth(design.Width);
        else
            column.SetVisible(false);
    }
    jgLista->Columns().Item(QStringLiteral("cena")).SetAggregateFunction(jgexSum);
    jgLista->Columns().Item(QStringLiteral("ilosc_suma")).SetAggregateFunction(jgexSum);
    jgLista->SortKeys().Add(QStringLiteral("numer"), jgexSortAscending);
    jgLista->ApplyGrouping();
    jgLista->SetAutomaticSort(true);
    jgLista->SetAllowRowSizing(true);
    jgLista->SetGroupByBoxVisible(true);
    jgLista->SetGroupByBoxInfoText(QStringLiteral("Przeciągnij tu wybraną kolumnę, aby po niej pogrupować ..."));
    jgLista->SetGroupFooters(true);
    jgLista->SetRowHeaders(true);
    jgLista->SetAllowAddNew(true);
    jgLista->SetAllowEdit(true);
    jgLista->SetAllowDelete(true);
}
