#pragma once

#include <QDate>
#include <QToolButton>

class QCalendarWidget;
class QKeyEvent;
class QMenu;

namespace forms {

// The date picker laid over the right end of a text box that holds a date: a drop-down button that
// opens a calendar. It tells when the calendar is about to open (DropDown), when its date changes
// (Change) and when the calendar closes (CloseUp), chosen or not. A picker standing on its own is a
// DateBox.
class DatePicker : public QToolButton {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    // The keys that open the calendar of every date box: Alt+Down and F4.
    static bool OpensCalendar(const QKeyEvent& key);

    QDate Value() const { return value_; }
    // Sets the date; Change is raised when it differs.
    void SetValue(const QDate& date);
    // Opens the calendar as a click on the button does (DropDown first, CloseUp when it closes).
    void OpenCalendar();
    // Chooses a day in the open calendar, as a click on it does, and closes it.
    void ChooseDay(const QDate& date);
    // Closes the open calendar without a choice.
    void CloseCalendar();
    bool IsCalendarOpen() const;

Q_SIGNALS:
    void DropDown();
    void Change();
    void CloseUp();

private:
    QDate value_;
    QMenu* popup_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
};

} // namespace forms
