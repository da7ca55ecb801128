/*
 * Lets digits typed into a QTimeEdit set its whole time instead of editing the section under the
 * caret. Apply creates one filter per box, parented to it, and installs it on the box and its
 * inner line edit. Focus, clicks and any other key reset the typed text. Each digit or colon is
 * appended to typed_, parsed by Read, and applied with setTime only while the text still reads as
 * a time. After a complete reading (two minute digits), the next character starts a new time.
 */
#include "platform/forms/TimeTyping.h"

#include "platform/forms/KeyCodes.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTime>
#include <QTimeEdit>

namespace forms {

TimeTyping::TimeTyping(QTimeEdit* box) : QObject(box), box_(box) {}

void TimeTyping::Apply(QTimeEdit* box) {
    auto* typing = new TimeTyping(box);
    box->installEventFilter(typing);
    if (QLineEdit* line = box->findChild<QLineEdit*>())
        line->installEventFilter(typing);
}

// Hours: one digit from 3 to 9, or two digits up to 23; then an optional colon; then minutes, one or
// two digits up to 59.
QTime TimeTyping::Read(const QString& typed, bool* complete) {
    if (complete)
        *complete = false;
    int i = 0;
    const auto digit = [&](int at) {
        return at < typed.size() && typed.at(at).isDigit() ? typed.at(at).digitValue() : -1;
    };
    int hour = digit(i);
    if (hour < 0)
        return QTime();
    ++i;
    // A first digit of 0 to 2 may take a second hour digit, so "1" then "7" gives 17. A first
    // digit of 7 stays hour 7 and the next digits are minutes: "730" reads 7:30.
    if (hour <= 2 && digit(i) >= 0) {
        hour = hour * 10 + digit(i);
        ++i;
    }
    // "24" reaches 24 here and is refused.
    if (hour > 23)
        return QTime();
    if (i < typed.size() && typed.at(i) == QLatin1Char(':'))
        ++i;
    int minute = 0;
    int minuteDigits = 0;
    while (minuteDigits < 2 && digit(i) >= 0) {
        minute = minute * 10 + digit(i);
        ++minuteDigits;
        ++i;
    }
    // Leftover characters (a third minute digit, a second colon) or minutes over 59 make the text
    // no time; "1060" fails here.
    if (i < typed.size() || minute > 59)
        return QTime();
    // "10:5" already sets 10:05 but stays incomplete, so a further "7" makes it 10:57.
    if (complete)
        *complete = minuteDigits == 2;
    return QTime(hour, minute);
}

bool TimeTyping::Type(QChar character) {
    // After a complete time the character starts afresh rather than extending it, so "1000"
    // followed by "9" shows 9:00.
    QString candidate = (complete_ ? QString() : typed_) + character;
    bool complete = false;
    QTime time = Read(candidate, &complete);
    // A refused character is still swallowed by returning true, so it never reaches the box's own
    // editing and typed_ stays as it was.
    if (!time.isValid())
        return true; // refused
    typed_ = candidate;
    complete_ = complete;
    box_->setTime(time);
    return true;
}

bool TimeTyping::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        typed_.clear();
        complete_ = false;
        return false;
    case QEvent::KeyPress: {
        // Only the box's own key presses are handled; those reaching the inner line edit pass
        // through. A read-only or disabled box keeps its default behaviour.
        if (watched != box_ || box_->isReadOnly() || !box_->isEnabled())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift before the colon, AltGr, Caps Lock, Ctrl before a shortcut: nothing typed yet.
        if (IsModifierKey(key->key()))
            return false;
        const QString text = key->text();
        // Ctrl, Alt or Meta with a digit is a shortcut, not typing.
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (plain && text.size() == 1 && (text.at(0).isDigit() || text.at(0) == QLatin1Char(':')))
            return Type(text.at(0));
        // Any other key (arrows, Backspace, Tab) resets the typing and goes on to the box.
        typed_.clear();
        complete_ = false;
        return false;
    }
    default:
        return false;
    }
}

} // namespace forms
