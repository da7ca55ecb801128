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

// Names the system zone file in TZ when TZ is not set: the same zone, but the C library stops
// looking at /etc/localtime again at every local-time conversion. First thing in main().
void PinSystemZone();

} // namespace ProgramClock
