#include "calendar/FreeSlotWalk.h"

#include "frame/basCommonSql.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace FreeSlotWalk {
namespace {

// Rounding goes through the number's text, so each time is rounded once and remembered.
double AtFourDecimals(int seconds) {
    thread_local std::unordered_map<int, double> rounded;
    const auto found = rounded.find(seconds);
    if (found != rounded.end())
        return found->second;
    const double value = basCommon::RoundTo(seconds / 86400.0, 4);
    if (rounded.size() < 200000)
        rounded.emplace(seconds, value);
    return value;
}

int FloorMinutes(int seconds) { return static_cast<int>(std::floor(seconds / 60.0)); }

} // namespace

int MinutesBetween(int fromSeconds, int toSeconds) { return FloorMinutes(toSeconds) - FloorMinutes(fromSeconds); }

std::vector<Row> Walk(int openingSeconds, int closingSeconds, const std::vector<Appointment>& appointments) {
    std::vector<Row> rows;
    int cursor = openingSeconds;
    for (size_t i = 0; i < appointments.size();) {
        const int start = appointments[i].StartSeconds.value_or(0);
        if (AtFourDecimals(cursor) >= AtFourDecimals(start)) {
            rows.push_back({false, static_cast<int>(i), start, 0});
            // Never backwards: an appointment ending before the cursor leaves it where it was,
            // so no free row lies inside booked time or before opening.
            cursor = std::max(cursor, start + appointments[i].Minutes.value_or(0) * 60);
            ++i;
        } else {
            rows.push_back({true, -1, cursor, MinutesBetween(cursor, start)});
            cursor = start;
        }
    }
    if (cursor < closingSeconds)
        rows.push_back({true, -1, cursor, MinutesBetween(cursor, closingSeconds)});
    return rows;
}

} // namespace FreeSlotWalk
