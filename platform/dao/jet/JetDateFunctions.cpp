/*
 * Jet's date functions as SQLite scalars: clock readers, date-part readers, DateAdd, DateDiff,
 * DatePart, DateSerial, TimeSerial and conversions. Arguments go through JetValue's Date and
 * Number readers and results through ResultDate. Errors map to Jet's Null, invalid-call and
 * type-mismatch results. Interval letters are read by UnitOf, and Weekday, DateDiff and DatePart
 * all share the weekday numbering of WeekdayOf.
 */
#include "platform/dao/jet/JetDate.h"
#include "platform/dao/jet/JetRegister.h"
#include "platform/dao/jet/JetValue.h"

#include <cmath>

namespace dao::jet {

namespace {

using V = JetValue;

QDateTime LocalNow() {
    // Local wall-clock time with milliseconds dropped, to match the stored seconds, then labelled
    // UTC by Make so that no zone conversion follows.
    const QDateTime now = QDateTime::currentDateTime();
    const QTime t = now.time();
    return JetDate::Make(now.date(), QTime(t.hour(), t.minute(), t.second()));
}

void Now(sqlite3_context* ctx, int, sqlite3_value**) { V::ResultDate(ctx, LocalNow()); }
void Today(sqlite3_context* ctx, int, sqlite3_value**) { V::ResultDate(ctx, JetDate::Make(LocalNow().date())); }
void TimeNow(sqlite3_context* ctx, int, sqlite3_value**) {
    V::ResultDate(ctx, JetDate::Make(JetDate::Zero(), LocalNow().time()));
}

// The date of an argument, or a result already set (Null or a mismatch).
std::optional<QDateTime> DateArg(sqlite3_context* ctx, sqlite3_value* v) {
    // A Null argument gives a Null result here; functions that must reject Null check for it
    // before calling.
    if (V::IsNull(v)) {
        sqlite3_result_null(ctx);
        return std::nullopt;
    }
    auto d = V::Date(v);
    if (!d)
        V::TypeMismatch(ctx);
    return d;
}

// Weekday with Sunday = 1 by default; 0 takes the Polish system's Monday.
int WeekdayOf(QDate d, int firstDay) {
    if (firstDay == 0)
        firstDay = 2;
    // Qt numbers Monday 1 to Sunday 7, so the modulo moves Sunday to 1 and Monday to 2; with
    // firstDay 2, a Monday gives (2 - 2 + 7) % 7 + 1 = 1.
    const int vb = d.dayOfWeek() % 7 + 1; // Sunday 1 … Saturday 7
    return (vb - firstDay + 7) % 7 + 1;
}

template <int Part>
void DatePartOf(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto d = DateArg(ctx, argv[0]);
    if (!d)
        return;
    // Part indexes this array: 0 year, 1 month, 2 day, 3 hour, 4 minute, 5 second.
    const int values[] = {d->date().year(), d->date().month(), d->date().day(),
                          d->time().hour(), d->time().minute(), d->time().second()};
    sqlite3_result_int(ctx, values[Part]);
}

void Weekday(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto d = DateArg(ctx, argv[0]);
    if (!d)
        return;
    // A second argument that reads as no number falls back to Sunday first.
    const int first = argc > 1 ? int(V::Number(argv[1]).value_or(1)) : 1;
    sqlite3_result_int(ctx, WeekdayOf(d->date(), first));
}

enum class Unit { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second, Bad };

Unit UnitOf(sqlite3_value* v) {
    const QString s = V::Text(v).trimmed().toLower();
    // Matched exactly after trimming and lower-casing, so "ww" and "w" stay distinct.
    static const struct { const char* name; Unit unit; } units[] = {
        {"yyyy", Unit::Year}, {"q", Unit::Quarter}, {"m", Unit::Month}, {"y", Unit::DayOfYear},
        {"d", Unit::Day}, {"w", Unit::Weekday}, {"ww", Unit::Week}, {"h", Unit::Hour},
        {"n", Unit::Minute}, {"s", Unit::Second}};
    for (const auto& u : units)
        if (s == QLatin1String(u.name))
            return u.unit;
    return Unit::Bad;
}

void DateAdd(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const Unit unit = UnitOf(argv[0]);
    if (unit == Unit::Bad)
        return V::InvalidCall(ctx);
    // A Null count is an invalid use of Null, while a Null date only gives Null.
    if (V::IsNull(argv[1]))
        return V::InvalidNull(ctx);
    auto n = V::Number(argv[1]);
    if (!n)
        return V::TypeMismatch(ctx);
    auto d = DateArg(ctx, argv[2]);
    if (!d)
        return;
    // The count is truncated toward zero, so 1.9 adds one unit; "y", "d" and "w" all add days.
    const qint64 k = qint64(std::trunc(*n));
    QDateTime r = *d;
    switch (unit) {
    // Qt moves a day missing from the target month to that month's last day, so 2024-01-31 plus
    // one month is 2024-02-29.
    case Unit::Year: r = r.addYears(int(k)); break;
    case Unit::Quarter: r = r.addMonths(int(k * 3)); break;
    case Unit::Month: r = r.addMonths(int(k)); break;
    case Unit::DayOfYear:
    case Unit::Day:
    case Unit::Weekday: r = r.addDays(k); break;
    case Unit::Week: r = r.addDays(k * 7); break;
    case Unit::Hour: r = r.addSecs(k * 3600); break;
    case Unit::Minute: r = r.addSecs(k * 60); break;
    case Unit::Second: r = r.addSecs(k); break;
    case Unit::Bad: break;
    }
    V::ResultDate(ctx, r);
}

// Rounds toward negative infinity: FloorDiv(-1, 3600) is -1 where plain division gives 0, so hour
// and minute boundaries before 1899-12-30 still count.
qint64 FloorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

qint64 Seconds(const QDateTime& d) {
    // Seconds since 1899-12-30 00:00, negative before that day.
    return JetDate::Zero().daysTo(d.date()) * 86400 + d.time().msecsSinceStartOfDay() / 1000;
}

// DateDiff counts the boundaries of the unit crossed between the two values.
void DateDiff(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const Unit unit = UnitOf(argv[0]);
    if (unit == Unit::Bad)
        return V::InvalidCall(ctx);
    if (V::IsNull(argv[1]) || V::IsNull(argv[2]))
        return sqlite3_result_null(ctx);
    auto a = V::Date(argv[1]);
    auto b = V::Date(argv[2]);
    if (!a || !b)
        return V::TypeMismatch(ctx);
    const QDate da = a->date(), db = b->date();
    const qint64 days = da.daysTo(db);
    qint64 r = 0;
    switch (unit) {
    // Only the calendar fields count: 2023-12-31 to 2024-01-01 is one year.
    case Unit::Year: r = db.year() - da.year(); break;
    case Unit::Quarter: r = (db.year() * 4 + (db.month() - 1) / 3) - (da.year() * 4 + (da.month() - 1) / 3); break;
    case Unit::Month: r = (db.year() * 12 + db.month()) - (da.year() * 12 + da.month()); break;
    case Unit::DayOfYear:
    case Unit::Day: r = days; break;
    // "w" counts whole seven-day spans, truncated toward zero.
    case Unit::Weekday: r = days / 7; break;
    case Unit::Week: {
        const int first = argc > 3 ? int(V::Number(argv[3]).value_or(1)) : 1;
        // Both dates move back to the start of their week, so each week start crossed counts 1:
        // with Sunday first, Saturday 2024-01-06 to Sunday 2024-01-07 gives 1.
        const QDate sa = da.addDays(-(WeekdayOf(da, first) - 1));
        const QDate sb = db.addDays(-(WeekdayOf(db, first) - 1));
        r = sa.daysTo(sb) / 7;
        break;
    }
    case Unit::Hour: r = FloorDiv(Seconds(*b), 3600) - FloorDiv(Seconds(*a), 3600); break;
    case Unit::Minute: r = FloorDiv(Seconds(*b), 60) - FloorDiv(Seconds(*a), 60); break;
    case Unit::Second: r = Seconds(*b) - Seconds(*a); break;
    case Unit::Bad: break;
    }
    sqlite3_result_int64(ctx, r);
}

void DatePart(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const Unit unit = UnitOf(argv[0]);
    if (unit == Unit::Bad)
        return V::InvalidCall(ctx);
    auto d = DateArg(ctx, argv[1]);
    if (!d)
        return;
    const int first = argc > 2 ? int(V::Number(argv[2]).value_or(1)) : 1;
    const QDate date = d->date();
    int r = 0;
    switch (unit) {
    case Unit::Year: r = date.year(); break;
    case Unit::Quarter: r = (date.month() - 1) / 3 + 1; break;
    case Unit::Month: r = date.month(); break;
    case Unit::DayOfYear: r = date.dayOfYear(); break;
    case Unit::Day: r = date.day(); break;
    case Unit::Weekday: r = WeekdayOf(date, first); break;
    case Unit::Week: {
        const QDate jan1(date.year(), 1, 1);
        // Week 1 holds January 1, and January 1's place in its week shifts later days: if January
        // 1 is a Saturday with Sunday first, January 2 falls in week (1 + 6) / 7 + 1 = 2.
        r = (date.dayOfYear() - 1 + WeekdayOf(jan1, first) - 1) / 7 + 1;
        break;
    }
    case Unit::Hour: r = d->time().hour(); break;
    case Unit::Minute: r = d->time().minute(); break;
    case Unit::Second: r = d->time().second(); break;
    case Unit::Bad: break;
    }
    sqlite3_result_int(ctx, r);
}

bool ThreeWhole(sqlite3_context* ctx, sqlite3_value** argv, qint64 out[3]) {
    for (int i = 0; i < 3; ++i) {
        if (V::IsNull(argv[i])) {
            sqlite3_result_null(ctx);
            return false;
        }
        auto n = V::Number(argv[i]);
        if (!n) {
            V::TypeMismatch(ctx);
            return false;
        }
        out[i] = qint64(V::RoundHalfEven(*n));
    }
    return true;
}

// DateSerial carries months and days over (month 13 is January of the next year).
void DateSerial(sqlite3_context* ctx, int, sqlite3_value** argv) {
    qint64 v[3];
    if (!ThreeWhole(ctx, argv, v))
        return;
    qint64 year = v[0];
    // Years 0 to 29 mean 2000 to 2029 and 30 to 99 mean 1930 to 1999; other years are used as
    // given.
    if (year >= 0 && year < 30)
        year += 2000;
    else if (year >= 30 && year < 100)
        year += 1900;
    // Months and days are added to January 1, so (2024, 13, 1) gives 2025-01-01 and (2024, 3, 0)
    // gives 2024-02-29.
    const QDate d = QDate(int(year), 1, 1).addMonths(int(v[1] - 1)).addDays(v[2] - 1);
    if (!d.isValid())
        return V::InvalidCall(ctx);
    V::ResultDate(ctx, JetDate::Make(d));
}

void TimeSerial(sqlite3_context* ctx, int, sqlite3_value** argv) {
    qint64 v[3];
    if (!ThreeWhole(ctx, argv, v))
        return;
    // Seconds count from 1899-12-30 00:00, so hours past 24 or below 0 move the date: (25, 0, 0)
    // gives 1899-12-31 01:00:00.
    V::ResultDate(ctx, JetDate::Make(JetDate::Zero()).addSecs(v[0] * 3600 + v[1] * 60 + v[2]));
}

void DateValue(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Unlike jet_year and the other part readers, a Null argument here is an invalid use of Null.
    if (V::IsNull(argv[0]))
        return V::InvalidNull(ctx);
    if (auto d = DateArg(ctx, argv[0]))
        V::ResultDate(ctx, JetDate::Make(d->date()));
}

void TimeValue(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (V::IsNull(argv[0]))
        return V::InvalidNull(ctx);
    if (auto d = DateArg(ctx, argv[0]))
        V::ResultDate(ctx, JetDate::Make(JetDate::Zero(), d->time()));
}

void CDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (V::IsNull(argv[0]))
        return V::InvalidNull(ctx);
    if (auto d = DateArg(ctx, argv[0]))
        V::ResultDate(ctx, *d);
}

void IsDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Only text is tested, so a number never counts as a date here; true is -1, as Yes/No is
    // stored.
    const bool date = sqlite3_value_type(argv[0]) == SQLITE_TEXT && V::Date(argv[0]);
    sqlite3_result_int(ctx, date ? -1 : 0);
}

} // namespace

void RegisterDateFunctions(sqlite3* db) {
    // Only the three clock readers pass false to RegisterScalar; every other function here depends
    // only on its arguments.
    RegisterScalar(db, "jet_now", 0, Now, false);
    RegisterScalar(db, "jet_date", 0, Today, false);
    RegisterScalar(db, "jet_time", 0, TimeNow, false);
    RegisterScalar(db, "jet_year", 1, DatePartOf<0>);
    RegisterScalar(db, "jet_month", 1, DatePartOf<1>);
    RegisterScalar(db, "jet_day", 1, DatePartOf<2>);
    RegisterScalar(db, "jet_hour", 1, DatePartOf<3>);
    RegisterScalar(db, "jet_minute", 1, DatePartOf<4>);
    RegisterScalar(db, "jet_second", 1, DatePartOf<5>);
    RegisterScalar(db, "jet_weekday", -1, Weekday);
    RegisterScalar(db, "jet_dateadd", 3, DateAdd);
    RegisterScalar(db, "jet_datediff", -1, DateDiff);
    RegisterScalar(db, "jet_datepart", -1, DatePart);
    RegisterScalar(db, "jet_dateserial", 3, DateSerial);
    RegisterScalar(db, "jet_timeserial", 3, TimeSerial);
    RegisterScalar(db, "jet_datevalue", 1, DateValue);
    RegisterScalar(db, "jet_timevalue", 1, TimeValue);
    RegisterScalar(db, "jet_cdate", 1, CDate);
    RegisterScalar(db, "jet_isdate", 1, IsDate);
}

} // namespace dao::jet
