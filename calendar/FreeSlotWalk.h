#pragma once

#include <optional>
#include <vector>

// The walk of one station-day: its appointments in hour order against the working hours,
// giving the appointment rows and a free row for every gap. Times are seconds from midnight,
// so adding whole minutes stays exact; comparisons with the cursor go at four decimals of a
// day, as the stored day-count values compare.
namespace FreeSlotWalk {

struct Appointment {
    std::optional<int> StartSeconds; // no hour: listed at 00:00:00
    std::optional<int> Minutes;      // no length: 0 minutes
};

struct Row {
    bool Free = false;
    int Appointment = -1; // index into the appointments, for an appointment row
    int StartSeconds = 0;
    int Minutes = 0;      // free rows only
};

std::vector<Row> Walk(int openingSeconds, int closingSeconds, const std::vector<Appointment>& appointments);

// Whole minute boundaries from one time to the other.
int MinutesBetween(int fromSeconds, int toSeconds);

} // namespace FreeSlotWalk
