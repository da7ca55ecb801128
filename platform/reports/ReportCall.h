#pragma once

#include <QString>

// One way of calling a report, as the report tables define it.
struct ReportCall {
    int ReportId = 0;
    QString ReportName;     // RAP_RAPORTY.opis
    QString Title;          // the call's title
    int PrintoutNr = 0;     // the printout the call prints
    QString PrintoutName;   // RAP_WYDRUKI_RAPORTOW.nazwa of that printout
    QString Parameters;     // "@name;@name", the parameters asked for before printing
};
