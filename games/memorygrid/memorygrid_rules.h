#pragma once

#include <QList>
#include <random>

namespace memorygrid {

// What one level of Memory Grid asks: the grid's side, the length of the first and of the
// longest sequence, how long each cell stays lit and whether the player repeats it backwards.
struct LevelRules {
    int side = 3;
    int firstLength = 3;
    int longestLength = 7;
    int litMs = 700;
    int gapMs = 220;
    bool reversed = false;
};

inline constexpr int kRounds = 8;
inline constexpr int kLevels = 5;

// Level 1 is a 3 x 3 grid with short sequences; the grid grows to 4 x 4 and 5 x 5, sequences
// get longer and quicker, and at the top level they are repeated in reverse order.
inline LevelRules RulesFor(int level)
{
    switch (level <= 1 ? 1 : level >= kLevels ? kLevels : level) {
    case 1:
        return {3, 3, 7, 700, 220, false};
    case 2:
        return {4, 4, 7, 650, 200, false};
    case 3:
        return {4, 5, 8, 560, 180, false};
    case 4:
        return {5, 5, 8, 540, 170, false};
    default:
        return {5, 4, 8, 620, 200, true};
    }
}

// Points of one round: a sequence repeated in full earns 4 + 2 per cell; a round ended by a
// mistake earns 1 per cell repeated correctly before it.
inline int RoundPoints(int length, int correctCells, bool completed)
{
    return completed ? 4 + 2 * length : correctCells;
}

// The length of the next round: one more after a success (up to the level's longest), one
// less after a mistake (down to the level's first).
inline int NextLength(const LevelRules& rules, int length, bool completed)
{
    if (completed)
        return length < rules.longestLength ? length + 1 : length;
    return length > rules.firstLength ? length - 1 : length;
}

// A sequence of distinct cells, no cell twice in a row and, where the grid allows, not twice
// at all, so that every step shows a change.
inline QList<int> MakeSequence(std::mt19937& random, int cells, int length)
{
    QList<int> sequence;
    std::uniform_int_distribution<int> pick(0, cells - 1);
    while (sequence.size() < length) {
        const int cell = pick(random);
        const bool repeat = sequence.contains(cell);
        if (repeat && (sequence.size() < cells || sequence.last() == cell))
            continue;
        sequence.append(cell);
    }
    return sequence;
}

} // namespace memorygrid
