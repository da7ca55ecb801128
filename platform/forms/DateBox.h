#pragma once

#include <QDateEdit>
#include <QString>

namespace forms {

// The program's date picker standing on its own: a date box typed part by part (the rule every date
// box has, DatePartTyping), whose calendar drops down from the arrow at its right end, by Alt+Down
// or by F4 (unless the window takes F4 first: a navigator's "close", the wizard's "Anuluj").
class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(const QString& format, QWidget* parent = nullptr);

    // Opens the calendar as a click on the arrow does.
    void OpenCalendar();
    bool IsCalendarOpen() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace forms
