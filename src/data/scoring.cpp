/*
 * Computes one play's score and award, and the daily-level step that an award causes, as plain
 * arithmetic in 64 bits.
 */
#include "data/scoring.h"

#include "app/rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr std::int64_t kLongMax = std::numeric_limits<std::int32_t>::max();
constexpr int kAwardsPerLevel = 3;
constexpr std::int64_t kLevelStep = 50;

} // namespace

PlayScore ScorePlay(int points, int timeLeft, int timeLimit, int level)
{
    PlayScore score;
    if (timeLimit != 0) {
        // For example, 200 points with 30 of 60 seconds left at level 2 give a time bonus of 100,
        // a level bonus of 50 and a total of 350. That reaches the award mark of 150.
        const double bonus = double(timeLeft) / double(timeLimit) * double(points);
        // With 32-bit inputs |bonus| stays within 2^62, well inside the 64-bit rounding.
        if (!std::isfinite(bonus) || std::abs(bonus) >= double(kLongMax))
            score.overflow = ScoreOverflow::TimeBonus;
        // A finite bonus is kept even when it is flagged as an overflow.
        if (std::isfinite(bonus))
            score.timeBonus = RoundToInt64(bonus);
    }
    score.levelBonus = (std::int64_t(level) - 1) * kLevelStep;
    score.total = std::int64_t(points) + score.timeBonus + score.levelBonus;
    if (score.overflow == ScoreOverflow::None &&
        (score.total > kLongMax || score.total < -kLongMax))
        score.overflow = ScoreOverflow::Total;
    score.award = score.total >= std::int64_t(level) * kLevelStep + kLevelStep ? 1 : 0;
    return score;
}

DailyLevelStep StepDailyLevel(int award, int unspentAwards, int level, int levelCount)
{
    const std::int64_t sum = std::int64_t(unspentAwards) + award;
    DailyLevelStep step;
    step.unspentAwards = int(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
    step.level = level;
    // With 2 unspent, an award of 1 and level 2 of 5, the sum 3 is spent and gives 0 unspent at
    // level 3. At level 5 the 3 would stay unspent.
    if (step.unspentAwards >= kAwardsPerLevel && level < levelCount) {
        step.unspentAwards -= kAwardsPerLevel;
        step.level = level + 1;
        step.rose = true;
    }
    return step;
}
