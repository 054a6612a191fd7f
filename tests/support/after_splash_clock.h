#pragma once

#include "app/clock.h"

#include <QElapsedTimer>
#include <utility>

// The wall clock of a start-up that took exactly the splash's minimum time: the first reading
// (the splash being shown) gives the time, every later one five seconds more, so the splash
// never waits. startAgain() begins the readings again for the next start-up. Given no valid
// time, it reads the real time (benchmarks).
class AfterSplashClock final : public Clock {
public:
    explicit AfterSplashClock(QDateTime time = QDateTime(QDate(2026, 3, 14), QTime(9, 30)))
        : m_time(std::move(time))
    {}
    QDateTime now() const override
    {
        const QDateTime time = m_time.isValid() ? m_time : QDateTime::currentDateTime();
        if (m_read)
            return time.addSecs(5);
        m_read = true;
        m_firstRead.start();
        return time;
    }
    void startAgain() { m_read = false; }
    void advanceDays(int days) { m_time = m_time.addDays(days); }
    void advanceSeconds(int seconds) { m_time = m_time.addSecs(seconds); }
    // Started at the first reading: when the splash was shown.
    const QElapsedTimer& firstRead() const { return m_firstRead; }

private:
    QDateTime m_time;
    mutable bool m_read = false;
    mutable QElapsedTimer m_firstRead;
};
