#pragma once

#include <QVariant>

class QWidget;

namespace navigator {

// Reading and writing the value of a bound control by its kind: text boxes, combo boxes,
// data-bound combos, check boxes, date fields.
class ControlValue {
public:
    // The control's value as the column's DAO type; an empty text is Null.
    static QVariant Read(QWidget* control, int daoType);
    // Shows a column value (Null clears the control).
    static void Write(QWidget* control, const QVariant& value, int daoType);
    // Locked controls show their value but take no input.
    static void SetLocked(QWidget* control, bool locked);
    // A value as the text a text box shows (Polish date and number formats).
    static QString Display(const QVariant& value, int daoType);
};

} // namespace navigator
