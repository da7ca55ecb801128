#pragma once

#include <QObject>
#include <QString>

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
// "0730" the same time. A digit that cannot make a valid part leaves the part as it is; digits that
// are not yet a value (the first ones of a year) wait for the next without being shown. The box
// always shows its value, which is what is stored: Backspace, Delete and cut, by a key or by the
// context menu, leave the part's value and start its typing afresh. The keyboard, by Tab or
// Shift+Tab, comes into the first part.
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
    void SelectPart(int index);
    void Restart();

    QDateTimeEdit* box_;
    QLineEdit* line_;
    QString typed_;        // the digits typed into part_ so far
    int part_ = -1;
    bool complete_ = false; // part_ takes no further digit: the next one starts it afresh
    bool movedOn_ = false;  // the box has just moved on by itself from a part completed by typing
};

} // namespace forms
