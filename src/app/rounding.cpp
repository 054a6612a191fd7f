/*
 * Converts doubles to whole numbers, halves going to the even neighbour; the 32-bit form refuses
 * out-of-range values before it narrows.
 */
#include "app/rounding.h"

#include "app/app_error.h"

#include <cmath>
#include <limits>

std::int64_t RoundToInt64(double value)
{
    // Explicit rather than std::nearbyint, so a changed floating-point mode cannot alter results.
    const double down = std::floor(value);
    const double diff = value - down;
    double result = down;
    // Negative halves go to even too: for -2.5, down is -3 and diff is 0.5; -3 is odd, so the
    // result is -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(down, 2.0) != 0.0))
        result = down + 1.0;
    return static_cast<std::int64_t>(result);
}

std::int32_t RoundToInt(double value)
{
    // 2147483647.5 would round to 2147483648, so it is refused, while -2147483648.5 rounds to
    // -2147483648 and passes.
    if (!std::isfinite(value) || value >= 2147483647.5 || value < -2147483648.5)
        throw AppError(ErrorNumber::Overflow, QStringLiteral("RoundToInt"),
                       QStringLiteral("Overflow"));
    return static_cast<std::int32_t>(RoundToInt64(value));
}
