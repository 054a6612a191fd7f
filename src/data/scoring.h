#pragma once

#include <cstdint>

// The reward rules of one finished play, free of storage and screens: the score the play
// earns, and how its award moves the player's daily level in the game.

// Which value of a score does not fit the 32-bit fields it is shown and stored in.
enum class ScoreOverflow {
    None,
    TimeBonus, // the time bonus before rounding is 2^31 - 1 or more in size
    Total,     // the total is beyond +/-(2^31 - 1)
};

struct PlayScore {
    std::int64_t timeBonus = 0;
    std::int64_t levelBonus = 0;
    std::int64_t total = 0;
    int award = 0; // 0 or 1
    // Set when a value does not fit 32 bits; the values are then exact but must not be stored.
    ScoreOverflow overflow = ScoreOverflow::None;
};

// The score of a play of points (the game's own points, any integer) at level, with timeLeft
// seconds left of a timeLimit (for an untimed game, timeLimit is 0 and timeLeft the seconds
// taken). The time bonus is timeLeft / timeLimit x points in floating point, rounded to the
// nearest whole number, halves to even; 0 when untimed. The level bonus is (level - 1) x 50,
// the total their sum, and the award 1 when the total reaches 50 x (level + 1).
// Everything is computed in 64 bits, where no 32-bit input can wrap; overflow says whether the
// results fit the 32-bit fields, and nothing is clamped.
PlayScore ScorePlay(int points, int timeLeft, int timeLimit, int level);

struct DailyLevelStep {
    int unspentAwards = 0;
    int level = 1;
    bool rose = false;
};

// A daily-workout play's award (0 or 1) added to the unspent awards; three unspent awards are
// spent on a one-level rise while level is below levelCount, at most one level per play. At
// the top level the unspent awards keep growing (held at INT_MAX rather than wrapping).
DailyLevelStep StepDailyLevel(int award, int unspentAwards, int level, int levelCount);
