#pragma once

#include <cstdint>

// Whole-number conversion of a computed value: to the nearest integer, halves to the even
// neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Throws AppError (Overflow) outside 32 bits.
std::int32_t RoundToInt(double value);

// The same rule without the range check, for 64-bit results (seconds of long spans).
std::int64_t RoundToInt64(double value);
