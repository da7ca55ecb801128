#pragma once

#include <QDate>
#include <QDateTime>

// The program's clock: "today" and "now" for every rule that depends on the date.
// Tests set a fixed moment; the program runs on the system clock.
namespace ProgramClock {

QDateTime Now();
QDate Today();
// Fixes the clock at a moment (tests); an invalid moment returns to the system clock.
void Set(const QDateTime& moment);
void Reset();

} // namespace ProgramClock
