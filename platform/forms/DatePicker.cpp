/*
 * Holds one date and shows it in a calendar inside a menu popup. A click on the button opens the
 * calendar, and a click or Enter on a day sets the date and hides it. The menu hiding, whether a
 * day was chosen or not, raises CloseUp.
 */
#include "platform/forms/DatePicker.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QWidgetAction>

namespace forms {

DatePicker::DatePicker(QWidget* parent) : QToolButton(parent), value_(QDate::currentDate()) {
    setArrowType(Qt::DownArrow);
    setFocusPolicy(Qt::NoFocus);
    popup_ = new QMenu(this);
    calendar_ = new QCalendarWidget(popup_);
    calendar_->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    calendar_->setFirstDayOfWeek(Qt::Monday);
    auto* action = new QWidgetAction(popup_);
    action->setDefaultWidget(calendar_);
    popup_->addAction(action);
    connect(this, &QToolButton::clicked, this, &DatePicker::OpenCalendar);
    connect(calendar_, &QCalendarWidget::clicked, this, &DatePicker::ChooseDay);
    connect(calendar_, &QCalendarWidget::activated, this, &DatePicker::ChooseDay);
    connect(popup_, &QMenu::aboutToHide, this, [this] { Q_EMIT CloseUp(); });
}

bool DatePicker::OpensCalendar(const QKeyEvent& key) {
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Down && held == Qt::AltModifier) || (key.key() == Qt::Key_F4 && held == Qt::NoModifier);
}

// An equal date raises nothing, so choosing the day already held only closes the calendar.
void DatePicker::SetValue(const QDate& date) {
    if (date == value_)
        return;
    value_ = date;
    Q_EMIT Change();
}

void DatePicker::OpenCalendar() {
    Q_EMIT DropDown();
    // An invalid value opens the calendar with today selected.
    calendar_->setSelectedDate(value_.isValid() ? value_ : QDate::currentDate());
    // The popup's right edge lines up with the button's right edge just below it: a button 20 wide
    // with a menu 200 wide gives x = -180 and y = the button's height.
    popup_->popup(mapToGlobal(QPoint(width() - popup_->sizeHint().width(), height())));
    // The arrow keys move the day and Enter chooses it.
    calendar_->setFocus();
}

void DatePicker::ChooseDay(const QDate& date) {
    SetValue(date);
    if (popup_->isVisible())
        popup_->hide();
}

void DatePicker::CloseCalendar() {
    if (popup_->isVisible())
        popup_->hide();
}

bool DatePicker::IsCalendarOpen() const { return popup_->isVisible(); }

} // namespace forms
