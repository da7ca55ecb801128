#pragma once

#include <QString>

// One call of the report control's report or label method, with its arguments as passed.
struct ReportMethodCall {
    bool Label = false;    // the label method
    int ArgumentCount = 0; // 6 or 8 for the report method, 9 for the label method
    bool ShowChooser = false;
    int Report = 0;
    QString Selection;
    int Printout = 0;
    int ToPrinter = 0;
    QString PrinterName;
};
