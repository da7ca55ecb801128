/*
 * Checks FreeSlotWalk::Walk. Walk turns a day's opening and closing time and its appointments into
 * the calendar's rows: each appointment is a row of its own, and free rows fill the gaps that a
 * running end time leaves. An appointment's start in seconds or its length in minutes may be
 * missing. Times are seconds since midnight, built by At from HH:mm:ss text, and Describe renders
 * the rows as one string per case. The table covers overlaps, times outside opening hours, missing
 * values and gaps of a few seconds. The second test checks that appointment rows carry their index
 * in the input.
 */
#include "calendar/FreeSlotWalk.h"

#include <QString>
#include <QStringList>
#include <QTime>
#include <gtest/gtest.h>

namespace {

using FreeSlotWalk::Appointment;

// For example, "09:30:00" gives 9*3600 + 30*60 = 34200.
int At(const char* hhmmss) { return QTime::fromString(QString::fromLatin1(hhmmss), QStringLiteral("HH:mm:ss")).msecsSinceStartOfDay() / 1000; }

Appointment A(const char* hhmmss, int minutes) { return {At(hhmmss), minutes}; }

// "A 09:00" for an appointment, "F 09:30 390" for a free row.
QString Describe(const std::vector<FreeSlotWalk::Row>& rows) {
    QStringList parts;
    for (const auto& r : rows) {
        // A missing start is shown as 00:00:00, as the "no hour" case expects.
        const QString time = QTime(0, 0).addSecs(r.StartSeconds).toString(QStringLiteral("HH:mm:ss"));
        parts << (r.Free ? QStringLiteral("F %1 %2").arg(time).arg(r.Minutes) : QStringLiteral("A %1").arg(time));
    }
    return parts.join(QStringLiteral(", "));
}

struct Case {
    const char* name;
    const char* opening;
    const char* closing;
    std::vector<Appointment> appointments;
    const char* expected;
};

TEST(FreeSlotWalkTest, DaysAsTable) {
    // A worked case is "back to back". 08:00 plus 30 minutes gives 08:30, and plus 60 gives 09:30,
    // leaving 390 free minutes to 16:00. In the overlap case, the 09:30 appointment ends at 09:45,
    // before 10:00, so the running end stays at 10:00. A free row can run past closing up to a
    // later appointment, as 540 minutes to 17:00 shows. A 4-second gap gives no free row, while 8
    // seconds gives one of 0 minutes.
    const std::vector<Case> cases = {
        {"no appointments", "08:00:00", "16:00:00", {}, "F 08:00:00 480"},
        {"back to back from opening", "08:00:00", "16:00:00", {A("08:00:00", 30), A("08:30:00", 60)},
         "A 08:00:00, A 08:30:00, F 09:30:00 390"},
        {"overlap never moves the cursor back", "08:00:00", "16:00:00",
         {A("09:00:00", 60), A("09:30:00", 15), A("10:00:00", 30)},
         "F 08:00:00 60, A 09:00:00, A 09:30:00, A 10:00:00, F 10:30:00 330"},
        {"before opening", "08:00:00", "16:00:00", {A("07:00:00", 30), A("09:00:00", 30)},
         "A 07:00:00, F 08:00:00 60, A 09:00:00, F 09:30:00 390"},
        {"ends at closing", "08:00:00", "16:00:00", {A("15:30:00", 30)}, "F 08:00:00 450, A 15:30:00"},
        {"after closing", "08:00:00", "16:00:00", {A("17:00:00", 30)}, "F 08:00:00 540, A 17:00:00"},
        {"no hour", "08:00:00", "16:00:00", {{std::nullopt, 30}, A("09:00:00", 30)},
         "A 00:00:00, F 08:00:00 60, A 09:00:00, F 09:30:00 390"},
        {"long one covers the next", "08:00:00", "16:00:00",
         {A("09:00:00", 120), A("09:30:00", 15), A("12:00:00", 30)},
         "F 08:00:00 60, A 09:00:00, A 09:30:00, F 11:00:00 60, A 12:00:00, F 12:30:00 210"},
        {"within the rounding step", "08:00:00", "16:00:00", {A("09:00:00", 60), A("10:00:04", 30)},
         "F 08:00:00 60, A 09:00:00, A 10:00:04, F 10:30:04 330"},
        {"past the rounding step", "08:00:00", "16:00:00", {A("09:00:00", 60), A("10:00:08", 30)},
         "F 08:00:00 60, A 09:00:00, F 10:00:00 0, A 10:00:08, F 10:30:08 330"},
        {"two at one hour", "08:00:00", "16:00:00", {A("10:00:00", 30), A("10:00:00", 45)},
         "F 08:00:00 120, A 10:00:00, A 10:00:00, F 10:45:00 315"},
        {"no length counts 0 minutes", "08:00:00", "16:00:00", {{At("10:00:00"), std::nullopt}},
         "F 08:00:00 120, A 10:00:00, F 10:00:00 360"},
        {"opening after closing", "16:00:00", "08:00:00", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(FreeSlotWalk::Walk(At(c.opening), At(c.closing), c.appointments)).toStdString(), c.expected);
    }
}

// 08:00 to 08:15 is the only gap, so it is the only free row. The second appointment starts
// exactly when the first ends and ends at closing, which adds no further free row. The appointment
// rows hold the indices 0 and 1 of their input records.
TEST(FreeSlotWalkTest, AppointmentRowsPointAtTheirRecords) {
    const auto rows = FreeSlotWalk::Walk(At("08:00:00"), At("09:00:00"), {A("08:15:00", 15), A("08:30:00", 30)});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].Free);
    EXPECT_EQ(rows[1].Appointment, 0);
    EXPECT_EQ(rows[2].Appointment, 1);
}

} // namespace
