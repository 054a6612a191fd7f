#pragma once

#include <QList>
#include <QPoint>
#include <algorithm>
#include <array>
#include <compare>
#include <random>

namespace mirrorshapes {

// A block of a 3D figure (or, with z = 0, a square of a flat shape).
struct Block {
    int x = 0;
    int y = 0;
    int z = 0;
    bool operator==(const Block&) const = default;
    auto operator<=>(const Block&) const = default;
};
using Figure = QList<Block>;

// A rotation of the grid: a signed permutation of the axes (determinant +1).
using Turn = std::array<std::array<int, 3>, 3>;

// What one level asks: flat shapes or block figures, how many squares or blocks, how the right
// figure is turned, and how long the player has for one answer.
struct LevelRules {
    bool solid = false; // 3D block figures
    int blocks = 5;
    int angleStep = 90;   // flat shapes: turned by a multiple of this many degrees
    bool anyAxis = false; // block figures: turned about any axis, not only the upright one
    int answerMs = 10000;
    int items = 12;      // shapes in a play
    int rightPoints = 8; // a right answer, and up to quickPoints more for a quick one
    int quickPoints = 4;
    int wrongPoints = 3; // taken away for a wrong answer
};

inline constexpr int kLevels = 5;

// Level 1 shows five squares turned by quarter turns: twice as many shapes as the other levels,
// each worth half, so that a play at a person's pace (about 4.5 s a shape with its feedback)
// fills most of the time. Flat shapes grow and turn by any angle, then come block figures turned
// about the upright axis and, at the top, about any axis, with less time for each answer.
inline LevelRules RulesFor(int level)
{
    switch (level <= 1 ? 1 : level >= kLevels ? kLevels : level) {
    case 1:
        return {false, 5, 90, false, 10000, 24, 4, 2, 2};
    case 2:
        return {false, 6, 45, false, 9000};
    case 3:
        return {false, 8, 30, false, 8000};
    case 4:
        return {true, 6, 90, false, 9000};
    default:
        return {true, 8, 90, true, 8000};
    }
}

// Points of one answer: the right points and up to the quick points more for a quick answer
// when right, the wrong points off when wrong, nothing when the time for the answer ran out.
inline int AnswerPoints(bool answered, bool right, int leftMs, const LevelRules& rules)
{
    if (!answered)
        return 0;
    if (!right)
        return -rules.wrongPoints;
    const int answerMs = rules.answerMs;
    return rules.rightPoints +
           (answerMs > 0
                ? (rules.quickPoints * std::clamp(leftMs, 0, answerMs) + answerMs / 2) / answerMs
                : 0);
}

inline Block Apply(const Turn& turn, const Block& b)
{
    return {turn[0][0] * b.x + turn[0][1] * b.y + turn[0][2] * b.z,
            turn[1][0] * b.x + turn[1][1] * b.y + turn[1][2] * b.z,
            turn[2][0] * b.x + turn[2][1] * b.y + turn[2][2] * b.z};
}

// The 24 turns of the grid; the first is no turn at all.
inline QList<Turn> AllTurns()
{
    QList<Turn> turns;
    const std::array<std::array<int, 3>, 6> orders{
        {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
    for (const auto& order : orders) {
        for (int signs = 0; signs < 8; ++signs) {
            Turn turn{};
            for (int row = 0; row < 3; ++row)
                turn[row][order[row]] = (signs >> row) & 1 ? -1 : 1;
            const int det = turn[0][0] * (turn[1][1] * turn[2][2] - turn[1][2] * turn[2][1]) -
                            turn[0][1] * (turn[1][0] * turn[2][2] - turn[1][2] * turn[2][0]) +
                            turn[0][2] * (turn[1][0] * turn[2][1] - turn[1][1] * turn[2][0]);
            if (det == 1)
                turns.append(turn);
        }
    }
    std::stable_sort(turns.begin(), turns.end(), [](const Turn& a, const Turn& b) {
        const Turn none{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
        return (a == none) > (b == none);
    });
    return turns;
}

// A quarter turn about the upright (y) axis, count times.
inline Turn UprightTurn(int count)
{
    Turn turn{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    const Turn quarter{{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}};
    for (int i = 0; i < (count % 4 + 4) % 4; ++i) {
        Turn next{};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < 3; ++k)
                    next[r][c] += quarter[r][k] * turn[k][c];
        turn = next;
    }
    return turn;
}

// The figure moved so that its smallest coordinates are 0, its blocks sorted: two figures are
// the same shape in the same pose exactly when these are equal.
inline Figure Canonical(Figure figure)
{
    if (figure.isEmpty())
        return figure;
    Block low = figure.first();
    for (const Block& b : figure)
        low = {std::min(low.x, b.x), std::min(low.y, b.y), std::min(low.z, b.z)};
    for (Block& b : figure)
        b = {b.x - low.x, b.y - low.y, b.z - low.z};
    std::sort(figure.begin(), figure.end());
    return figure;
}

inline Figure Mirrored(Figure figure)
{
    for (Block& b : figure)
        b.x = -b.x;
    return figure;
}

inline Figure Turned(const Turn& turn, Figure figure)
{
    for (Block& b : figure)
        b = Apply(turn, b);
    return figure;
}

// True when no turn brings the figure onto its mirror image: only then "same" and "mirror"
// are different answers. Flat shapes turn in their plane only.
inline bool IsChiral(const Figure& figure, bool solid)
{
    const Figure mirror = Canonical(Mirrored(figure));
    const QList<Turn> turns = solid ? AllTurns() : QList<Turn>{};
    if (solid) {
        for (const Turn& turn : turns)
            if (Canonical(Turned(turn, figure)) == mirror)
                return false;
        return true;
    }
    Figure turned = figure;
    for (int i = 0; i < 4; ++i) {
        if (Canonical(turned) == mirror)
            return false;
        for (Block& b : turned)
            b = {-b.y, b.x, 0};
    }
    return true;
}

// A random flat shape of that many joined squares, neither a straight line nor its own mirror
// image.
inline Figure MakeFlatShape(std::mt19937& random, int squares)
{
    std::uniform_int_distribution<int> direction(0, 3);
    const std::array<QPoint, 4> steps{QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)};
    for (;;) {
        Figure shape{Block{}};
        while (shape.size() < squares) {
            std::uniform_int_distribution<int> pick(0, int(shape.size()) - 1);
            const Block from = shape.at(pick(random));
            const QPoint step = steps[size_t(direction(random))];
            const Block next{from.x + step.x(), from.y + step.y(), 0};
            if (!shape.contains(next))
                shape.append(next);
        }
        const Figure canonical = Canonical(shape);
        int width = 0;
        int height = 0;
        for (const Block& b : canonical) {
            width = std::max(width, b.x + 1);
            height = std::max(height, b.y + 1);
        }
        if (std::min(width, height) >= 2 && std::max(width, height) <= squares - 1 &&
            IsChiral(canonical, false))
            return canonical;
    }
}

// A random figure of blocks in straight arms that bend at right angles through all three
// directions, not its own mirror image.
inline Figure MakeSolidFigure(std::mt19937& random, int blocks)
{
    const std::array<Block, 6> steps{Block{1, 0, 0},  Block{-1, 0, 0}, Block{0, 1, 0},
                                     Block{0, -1, 0}, Block{0, 0, 1},  Block{0, 0, -1}};
    std::uniform_int_distribution<int> direction(0, 5);
    std::uniform_int_distribution<int> armLength(2, 3);
    for (;;) {
        Figure figure{Block{}};
        Block at{};
        int axis = -1;
        bool stuck = false;
        std::array<bool, 3> used{};
        while (figure.size() < blocks && !stuck) {
            int d = direction(random);
            if (d / 2 == axis)
                continue;
            axis = d / 2;
            used[size_t(axis)] = true;
            const Block step = steps[size_t(d)];
            for (int i = armLength(random); i > 0 && figure.size() < blocks; --i) {
                at = {at.x + step.x, at.y + step.y, at.z + step.z};
                if (figure.contains(at)) {
                    stuck = true;
                    break;
                }
                figure.append(at);
            }
        }
        if (!stuck && used[0] && used[1] && used[2] && IsChiral(figure, true))
            return Canonical(figure);
    }
}

// One item: the left figure, and how the right one is shown (mirrored or not, then turned).
struct Item {
    Figure figure;
    bool mirror = false;
    int angle = 0; // flat shapes: degrees
    Turn turn{};   // block figures
};

inline Item MakeItem(std::mt19937& random, const LevelRules& rules)
{
    Item item;
    item.mirror = std::bernoulli_distribution(0.5)(random);
    if (!rules.solid) {
        item.figure = MakeFlatShape(random, rules.blocks);
        const int steps = 360 / rules.angleStep;
        item.angle = std::uniform_int_distribution<int>(1, steps - 1)(random) * rules.angleStep;
        item.turn = UprightTurn(0);
        return item;
    }
    item.figure = MakeSolidFigure(random, rules.blocks);
    if (rules.anyAxis) {
        const QList<Turn> turns = AllTurns();
        item.turn = turns.at(std::uniform_int_distribution<int>(1, int(turns.size()) - 1)(random));
    } else {
        item.turn = UprightTurn(std::uniform_int_distribution<int>(1, 3)(random));
    }
    return item;
}

} // namespace mirrorshapes
