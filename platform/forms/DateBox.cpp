#include "platform/forms/DateBox.h"

#include "platform/forms/DatePicker.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace forms {

DateBox::DateBox(const QString& format, QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(format);
    // The calendar is made when it first opens, in the program's Polish locale (weeks from Monday).
    setCalendarPopup(true);
}

void DateBox::OpenCalendar() {
    // Qt opens the calendar only from a press on the arrow: the press is given where the arrow is.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QPoint arrow =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this).center();
    QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    mousePressEvent(&press);
}

void DateBox::mousePressEvent(QMouseEvent* event) {
    QDateEdit::mousePressEvent(event);
    // The arrow keys move the day in the open calendar and Enter chooses it.
    if (IsCalendarOpen())
        calendarWidget()->setFocus(Qt::PopupFocusReason);
}

bool DateBox::IsCalendarOpen() const { return calendarWidget() && calendarWidget()->isVisible(); }

void DateBox::keyPressEvent(QKeyEvent* event) {
    if (DatePicker::OpensCalendar(*event)) {
        if (!isReadOnly())
            OpenCalendar();
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void DateBox::keyReleaseEvent(QKeyEvent* event) {
    QDateEdit::keyReleaseEvent(event);
    // Qt's box keeps every release to itself; the window's key-up handlers must hear them, as they
    // did from the picker (F3 in the calendar window).
    event->ignore();
}

} // namespace forms
