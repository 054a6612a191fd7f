#pragma once

#include <QtGlobal>

// How much longer the splash stays up once start-up has taken elapsedMs since it was shown: a
// quick start (under 4 seconds) keeps it up until 5 seconds have passed, a slower one not at all.
inline int SplashWaitMs(qint64 elapsedMs)
{
    constexpr qint64 kQuickStartMs = 4000;
    constexpr qint64 kMinimumMs = 5000;
    if (elapsedMs >= kQuickStartMs)
        return 0;
    return static_cast<int>(kMinimumMs - qMax<qint64>(elapsedMs, 0));
}
