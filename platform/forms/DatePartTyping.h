#pragma once

#include "platform/forms/TypedDate.h"

#include <QObject>
#include <QString>
#include <optional>

class QDateTimeEdit;
class QKeyEvent;
class QLineEdit;
class QPoint;

namespace forms {

// Typing into a date or time box part by part (year, month, day; hours, minutes), as into the
// original platform's date picker: a click selects the whole part under it, Left and Right select
// the part beside it, and digits replace the selected part; once no further digit could belong to
// it, the box moves on to the next part by itself. A typed separator moves on too, except right
// after the box moved on by itself, so "2026-12-24" and "20261224" give the same date, "07:30" and
// "0730" the same time. The parts typed make the value together (TypedDate), so a whole date typed
// lands whole in whatever order the box shows its parts and whatever it showed before. Digits that
// make no value (a day 32 or 40, a month 13, the 31st of November, the 29th of February of 2026) are
// refused with a beep: the part shows again what it showed before they were typed and stays
// selected, so the next digits replace it; a digit right after a part its first digit made whole
// (a day 4, minutes 6) is such a second digit. A day held for a month still to come that never came
// is refused when the typing ends, and Tab then stays in the box. The typing ends too when the
// person moves to a part (a click, an arrow, Home, End): what is typed next begins afresh over the
// value shown, so a whole date typed again after going back lands whole. The box always shows its
// value, which is what is stored: Backspace, Delete and cut, by a key or by the context menu, leave
// the part's value and start its typing afresh. The keyboard, by Tab or Shift+Tab, comes into the
// first part.
class DatePartTyping : public QObject {
    Q_OBJECT
public:
    // Puts the typing on the box, once.
    static void Apply(QDateTimeEdit* box);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DatePartTyping(QDateTimeEdit* box);
    bool TakesKeys() const;
    bool Key(const QKeyEvent& key);
    void Click(const QPoint& at);
    void ContextMenu(QEvent* event);
    bool TypeDigit(int digit);
    bool TypeSeparator();
    // The part's digits are all typed: the box moves on, or refuses them when no value can come.
    void Complete(int index);
    void Refuse(int index);
    // Whether digits typed into the part so far are no value of it.
    bool HalfTyped() const;
    // The box shows the value typed so far.
    void Show();
    void SelectPart(int index);
    // The typing of a part starts afresh; the parts typed before it stay typed.
    void RestartPart();
    // The person moves to another part: the typing ends (EndTyping).
    void LeavePart();
    // The typing ends; returns the part refused then, -1 for none.
    int EndTyping();
    void ValueChanged();

    QDateTimeEdit* box_;
    QLineEdit* line_;
    TypedDate date_;
    QString typed_;        // the digits typed into part_ so far
    std::optional<int> partBefore_; // what part_ held as typed before those digits
    int part_ = -1;
    bool complete_ = false; // part_ takes no further digit: the next one starts it afresh
    bool movedOn_ = false;  // the box has just moved on by itself from a part completed by typing
    bool showing_ = false;  // the box is being set here: no change from elsewhere
};

} // namespace forms
