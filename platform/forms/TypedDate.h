#pragma once

#include <QDateTime>
#include <QMap>
#include <optional>

class QDateTimeEdit;

namespace forms {

// The value a date or time box gets from the parts typed into it, in any order: the parts typed
// over the value the box had when the typing began. A typed day is held as typed (up to 31)
// against the month and year still to come, so "31.12.2026" typed over 15.11.2026 makes the 31st of
// December and "29.02.2028" over a date of 2026 the 29th of February; a day not typed is fitted to
// the month typed (the 31st becomes the 30th in November).
class TypedDate {
public:
    explicit TypedDate(const QDateTimeEdit* box) : box_(box) {}

    // The typing begins over the box's value now; it goes on until End.
    void Begin();
    void End();
    bool Begun() const { return begun_; }

    // The part (by its place in the box) typed as value, or no more typed.
    void Set(int part, int value) { typed_.insert(part, value); }
    void Drop(int part) { typed_.remove(part); }
    void DropAll() { typed_.clear(); }
    std::optional<int> Typed(int part) const {
        return typed_.contains(part) ? std::optional<int>(typed_.value(part)) : std::nullopt;
    }

    // The value the typed parts make, invalid when they make none (the 31st of a 30-day month).
    QDateTime Made() const;
    // What the box shows meanwhile: a typed day past its month's end shows as the month's last.
    // Invalid only when even that is no value of the box.
    QDateTime Shown() const;
    // Whether parts after `part` that are not typed yet could still make a value.
    bool CanStillBeMade(int part) const;
    // The place of the typed day, -1 when no day is typed.
    int TypedDay() const;

private:
    QDateTime Compose(bool fitDay) const;

    const QDateTimeEdit* box_;
    QDateTime start_;
    QMap<int, int> typed_;
    bool begun_ = false;
};

} // namespace forms
