/*
 * Table-driven checks of two scoring functions. ScorePlay turns a game's points, time left, time
 * limit and level into bonuses, a total, an award and an overflow flag. StepDailyLevel turns an
 * award and the saved awards into a new level. Each case names itself through SCOPED_TRACE, so a
 * failing row is identified.
 */
#include "data/scoring.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

struct PlayCase {
    const char* name;
    int points, timeLeft, timeLimit, level;
    // These are 64-bit so cases beyond the int range can state exact expected values.
    std::int64_t timeBonus, levelBonus, total;
    int award;
    ScoreOverflow overflow;
};

constexpr auto kFits = ScoreOverflow::None;
constexpr auto kBonus = ScoreOverflow::TimeBonus;
constexpr auto kTotal = ScoreOverflow::Total;

TEST(Scoring, PlayScore)
{
    // The time bonus is points times time left over the limit, rounded half to even: 80 x 15 / 60
    // = 20, total 100, which meets the level 1 threshold of 100. The bonus is not capped, so 10 x
    // 120 / 60 = 20. It can also go negative: -1 x 45 / 60 = -0.75 gives -1, and a -30 limit gives
    // 100 x 15 / -30 = -50. Untimed, the level bonus is 50 x (level - 1), so 100 at level 3
    // against a threshold of 200.
    const PlayCase cases[] = {
        // The award threshold is 50 x (level + 1): reached exactly, and missed by one.
        {"level 1, a quarter of the time left", 80, 15, 60, 1, 20, 0, 100, 1, kFits},
        {"one below the threshold", 79, 15, 60, 1, 20, 0, 99, 0, kFits},
        {"untimed: the time is the seconds taken", 120, 95, 0, 3, 0, 100, 220, 1, kFits},
        {"untimed, exactly at level 4", 100, 95, 0, 4, 0, 150, 250, 1, kFits},
        {"untimed, one below at level 4", 99, 95, 0, 4, 0, 150, 249, 0, kFits},
        {"untimed, level bonus alone is short", 0, 0, 0, 5, 0, 200, 200, 0, kFits},
        {"no time left", 100, 0, 60, 1, 0, 0, 100, 1, kFits},
        {"half rounds down to even", 5, 30, 60, 1, 2, 0, 7, 0, kFits},
        {"half rounds up to even", 7, 30, 60, 1, 4, 0, 11, 0, kFits},
        {"more time left than the limit", 10, 120, 60, 1, 20, 0, 30, 0, kFits},
        // A game may report -1 points (none given); its bonus is negative, -0.5 goes to 0.
        {"minus one point, half the time", -1, 30, 60, 1, 0, 0, -1, 0, kFits},
        {"minus one point, three quarters", -1, 45, 60, 1, -1, 0, -2, 0, kFits},
        {"negative time limit from a game file", 100, 15, -30, 1, -50, 0, 50, 0, kFits},
        // Large values: 64-bit arithmetic never wraps; what does not fit 32 bits is flagged.
        {"INT_MAX points untimed", INT_MAX, 0, 0, 1, 0, 0, INT_MAX, 1, kFits},
        {"-INT_MAX points untimed", -INT_MAX, 0, 0, 1, 0, 0, -INT_MAX, 0, kFits},
        {"INT_MIN points untimed", INT_MIN, 0, 0, 1, 0, 0, INT_MIN, 0, kTotal},
        {"INT_MAX points at level 2", INT_MAX, 0, 0, 2, 0, 50, INT_MAX + 50LL, 1, kTotal},
        {"bonus fits, total does not", INT_MAX - 1, 60, 60, 1, INT_MAX - 1, 0, 2LL * (INT_MAX - 1),
         1, kTotal},
        {"bonus reaches INT_MAX", INT_MAX, 60, 60, 1, INT_MAX, 0, 2LL * INT_MAX, 1, kBonus},
        {"INT_MAX seconds left of one", 1, INT_MAX, 1, 1, INT_MAX, 0, INT_MAX + 1LL, 1, kBonus},
        // (2^31 - 1)^2 is 2^62 - 2^32 + 1, which a double holds as 2^62 - 2^32.
        {"largest product", INT_MAX, INT_MAX, 1, 1, 4611686014132420608LL, 0,
         4611686014132420608LL + INT_MAX, 1, kBonus},
        {"top level bonus", 0, 0, 0, INT_MAX, 0, (INT_MAX - 1LL) * 50, (INT_MAX - 1LL) * 50, 0,
         kTotal},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayScore score = ScorePlay(c.points, c.timeLeft, c.timeLimit, c.level);
        EXPECT_EQ(score.timeBonus, c.timeBonus);
        EXPECT_EQ(score.levelBonus, c.levelBonus);
        EXPECT_EQ(score.total, c.total);
        EXPECT_EQ(score.award, c.award);
        // The flag is checked as well as the values. A total of -INT_MAX fits but INT_MIN is
        // flagged, and a time bonus of INT_MAX - 1 passes while INT_MAX is flagged.
        EXPECT_EQ(score.overflow, c.overflow);
    }
}

struct StepCase {
    const char* name;
    int award, unspentAwards, level, levelCount;
    int newUnspent, newLevel;
    bool rose;
};

TEST(Scoring, DailyLevelStep)
{
    // Three saved awards, counting the one just won, buy one level and are spent: 2 + 1 at level 3
    // of 5 gives level 4 with 0 left. 7 + 1 still gives only one level, leaving 5. At or above the
    // last level, or with one or no levels, awards only accumulate, saturating at INT_MAX. INT_MAX
    // + 1 still buys a rise and leaves INT_MAX - 3.
    const StepCase cases[] = {
        {"third award raises the level", 1, 2, 3, 5, 0, 4, true},
        {"third award at the top level is kept", 1, 2, 5, 5, 3, 5, false},
        {"awards keep growing at the top", 1, 5, 5, 5, 6, 5, false},
        {"no award, two saved", 0, 2, 2, 5, 2, 2, false},
        {"three saved already, no award", 0, 3, 2, 5, 0, 3, true},
        {"one level per play however many saved", 1, 7, 2, 5, 5, 3, true},
        {"a one-level game never rises", 1, 2, 1, 1, 3, 1, false},
        {"a game of no levels never rises", 1, 2, 1, 0, 3, 1, false},
        {"a level above the count stays", 1, 2, 7, 5, 3, 7, false},
        {"reaching the last level", 1, 2, 4, 5, 0, 5, true},
        {"unspent awards at INT_MAX do not wrap", 1, INT_MAX, 5, 5, INT_MAX, 5, false},
        {"INT_MAX unspent still pays for a rise", 1, INT_MAX, 2, 5, INT_MAX - 3, 3, true},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DailyLevelStep step = StepDailyLevel(c.award, c.unspentAwards, c.level, c.levelCount);
        EXPECT_EQ(step.unspentAwards, c.newUnspent);
        EXPECT_EQ(step.level, c.newLevel);
        EXPECT_EQ(step.rose, c.rose);
    }
}

} // namespace
