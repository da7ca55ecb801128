/*
 * Keeps the parts typed into a QDateTimeEdit, keyed by section position, and rebuilds a value from
 * them over the value captured at Begin. Compose overlays each typed part by the section kind
 * sectionAt reports, then checks date, time and the box's range. Made keeps a typed day as it is,
 * while Shown clamps it to the month's last day. CanStillBeMade looks at untyped sections after a
 * given one to judge whether a failing value may still succeed.
 */
#include "platform/forms/TypedDate.h"

#include <QDateTimeEdit>

namespace forms {

namespace {

// The parts of a value, as numbers.
struct Parts {
    int year, month, day, hour, minute, second, msec;
    // Set only when a day section was typed, so Compose knows whether the day may be fitted to the
    // month.
    bool dayTyped = false;
};

} // namespace

void TypedDate::Begin() {
    // The starting value supplies every part not typed.
    start_ = box_->dateTime();
    typed_.clear();
    begun_ = true;
}

void TypedDate::End() {
    typed_.clear();
    begun_ = false;
}

// Returns the lowest typed position that is a day section, since QMap iterates in key order.
int TypedDate::TypedDay() const {
    for (auto it = typed_.cbegin(); it != typed_.cend(); ++it)
        if (box_->sectionAt(it.key()) == QDateTimeEdit::DaySection)
            return it.key();
    return -1;
}

QDateTime TypedDate::Compose(bool fitDay) const {
    const QDate date = start_.date();
    const QTime time = start_.time();
    Parts p{date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec()};
    for (auto it = typed_.cbegin(); it != typed_.cend(); ++it) {
        switch (box_->sectionAt(it.key())) {
        case QDateTimeEdit::YearSection: p.year = it.value(); break;
        case QDateTimeEdit::MonthSection: p.month = it.value(); break;
        case QDateTimeEdit::DaySection:
            p.day = it.value();
            p.dayTyped = true;
            break;
        case QDateTimeEdit::HourSection: p.hour = it.value(); break;
        case QDateTimeEdit::MinuteSection: p.minute = it.value(); break;
        case QDateTimeEdit::SecondSection: p.second = it.value(); break;
        case QDateTimeEdit::MSecSection: p.msec = it.value(); break;
        default: break;
        }
    }
    const QDate first(p.year, p.month, 1);
    // A typed month such as 13 leaves no value, even for Shown.
    if (!first.isValid())
        return {};
    // A day typed as 31 with month 11 stays 31 in Made and fails below, while Shown makes it 30.
    // An untyped day of 31 moved to November becomes 30 either way.
    if (fitDay || !p.dayTyped)
        p.day = qMin(p.day, first.daysInMonth());
    const QDate madeDate(p.year, p.month, p.day);
    const QTime madeTime(p.hour, p.minute, p.second, p.msec);
    if (!madeDate.isValid() || !madeTime.isValid())
        return {};
    // Copying start_ keeps its time spec; only the date and time are replaced.
    QDateTime made = start_;
    made.setDate(madeDate);
    made.setTime(madeTime);
    // A value outside the box's minimum and maximum counts as none.
    if (made < box_->minimumDateTime() || made > box_->maximumDateTime())
        return {};
    return made;
}

QDateTime TypedDate::Made() const { return Compose(false); }

QDateTime TypedDate::Shown() const { return Compose(true); }

bool TypedDate::CanStillBeMade(int part) const {
    if (Made().isValid())
        return true;
    bool month = false, year = false, any = false;
    // Sections already typed are skipped; any records whether a later day, month or year is still
    // to come.
    for (int i = part + 1; i < box_->sectionCount(); ++i) {
        if (typed_.contains(i))
            continue;
        const QDateTimeEdit::Section section = box_->sectionAt(i);
        month = month || section == QDateTimeEdit::MonthSection;
        year = year || section == QDateTimeEdit::YearSection;
        any = any || month || year || section == QDateTimeEdit::DaySection;
    }
    const int dayPart = TypedDay();
    // For example, 31 typed over November can still be made while the month section is still to
    // come. 29 over February 2026 needs a year still to come.
    const QDate shown = Shown().date();
    // A typed day past the end of the month shown: a month to come may have it, and a year to come
    // a 29th of February.
    if (dayPart >= 0 && shown.isValid() && typed_.value(dayPart) > shown.daysInMonth())
        return month || (year && shown.month() == 2 && typed_.value(dayPart) == 29);
    // Else the value lies outside the box's range, where any part to come may bring it.
    return any;
}

} // namespace forms
