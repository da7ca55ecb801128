#pragma once

#include <QString>

namespace navigator {

// One field of a record form: the control that shows it and the column it is bound to.
struct XField {
    QString Control;     // object name of the control on the record form's window
    QString FieldName;   // column of the record source
    QString Caption;     // shown in messages ("Pole %s nie może być puste")
    int Required = 0;    // 2 required, 0 not
    bool ReadOnly = false;
    int TypeOfField = 10; // DAO type: 3 Integer, 4 Long, 7 Double, 8 Date, 10 Text, 12 Memo, 1 Yes/No

    bool IsRequired() const { return Required == 2; }
};

// One column of the short list.
struct ShortField {
    QString FieldName;
    QString Caption;
    int Width = 1000; // twips
};

// A window that shows the records linked to the form's current record: the window by name, the
// caption of its command, the column of the current record and the window's column that holds it.
struct RelatedForm {
    QString FormName;
    QString Caption;
    QString LinkFrom;
    QString LinkTo;
};

// One filter condition the employee entered: a field and the value text as typed.
struct FilterItem {
    QString FieldName;
    QString Value;
};

} // namespace navigator
