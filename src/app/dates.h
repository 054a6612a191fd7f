#pragma once

#include <QDateTime>
#include <cstdint>

// Dates as day counts: whole days since 30 December 1899, the fraction being the time of day
// (0.5 is noon). Negative counts follow the same convention as positive ones for the day part
// (-1.25 is 29 December 1899, 06:00), which is how stored day counts have always been read.
using DayCount = double;

DayCount ToDayCount(const QDateTime& dateTime);
QDateTime FromDayCount(DayCount days);

// The date part of a day count (midnight of that day).
DayCount DayOf(DayCount days);

// A span between two day counts in whole seconds: (to - from) * 86400, rounded half to even.
std::int64_t SpanSeconds(DayCount from, DayCount to);
