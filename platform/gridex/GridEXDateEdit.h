#pragma once

#include <QWidget>

class QCalendarWidget;
class QFrame;
class QLineEdit;
class QToolButton;

namespace gridex {

// The cell editor of a date column: the date typed as 14.12.2026, or picked from a calendar that
// drops down under the cell (its button, Alt+Down or F4) with a button that empties the cell and one
// that picks today. A digit that makes a day above 31 or a month above 12 is refused with a beep.
class GridEXDateEdit : public QWidget {
    Q_OBJECT
public:
    GridEXDateEdit(QWidget* parent, const QString& noneText, const QString& todayText);

    QLineEdit* Line() const { return line_; }
    QString Text() const;
    void SetText(const QString& text);
    void ShowCalendar();
    QFrame* Popup() const { return popup_; }

Q_SIGNALS:
    void Edited();      // the text changed by the employee
    void Picked();      // a choice in the calendar ends the edit

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Choose(const QString& text);

    QLineEdit* line_;
    QToolButton* button_;
    QFrame* popup_;
    QCalendarWidget* calendar_;
};

} // namespace gridex
