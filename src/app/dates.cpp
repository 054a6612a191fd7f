#include "app/dates.h"

#include "app/rounding.h"

#include <cmath>

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
} // namespace

DayCount ToDayCount(const QDateTime& dateTime)
{
    const qint64 day = kEpoch.daysTo(dateTime.date());
    const double fraction = dateTime.time().msecsSinceStartOfDay() / kMsPerDay;
    return day >= 0 ? day + fraction : day - fraction;
}

QDateTime FromDayCount(DayCount days)
{
    const double whole = std::trunc(days);
    const double fraction = std::fabs(days - whole);
    qint64 ms = RoundToInt64(fraction * kMsPerDay);
    qint64 day = static_cast<qint64>(whole);
    if (ms >= static_cast<qint64>(kMsPerDay)) { // rounding reached the next midnight
        ms = 0;
        day += days >= 0 ? 1 : -1;
    }
    return QDateTime(kEpoch.addDays(day), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

DayCount DayOf(DayCount days)
{
    return std::trunc(days);
}

std::int64_t SpanSeconds(DayCount from, DayCount to)
{
    return RoundToInt64((to - from) * 86400.0);
}
