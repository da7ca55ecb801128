#pragma once

#include <QObject>
#include <QString>

class QTime;
class QTimeEdit;

namespace forms {

// Typing a time into a time picker, as a person types it: the digits typed one after another, with
// or without the colon ("1000" or "10:00"), become that time, wherever the box was clicked and
// whatever part of it was selected. Until the minutes are typed the time shows whole hours; a
// character that cannot continue a time is refused. A click, the focus coming in or any other key
// starts the typing afresh; a modifier key on its own (the Shift of the colon) does not.
class TimeTyping : public QObject {
    Q_OBJECT
public:
    static void Apply(QTimeEdit* box);

    // The time that typed text stands for so far; invalid when it cannot be (the start of) a time.
    static QTime Read(const QString& typed, bool* complete = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TimeTyping(QTimeEdit* box);
    bool Type(QChar character);

    QTimeEdit* box_;
    QString typed_;
    bool complete_ = false;
};

} // namespace forms
