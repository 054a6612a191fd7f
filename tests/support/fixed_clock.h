#pragma once

#include "app/clock.h"

// A clock that shows whatever time the test sets.
class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime time = QDateTime(QDate(2026, 3, 14), QTime(9, 30)))
        : m_time(std::move(time))
    {}
    QDateTime now() const override { return m_time; }
    void set(const QDateTime& time) { m_time = time; }
    void advanceSeconds(qint64 seconds) { m_time = m_time.addSecs(seconds); }
    void advanceDays(qint64 days) { m_time = m_time.addDays(days); }

private:
    QDateTime m_time;
};
