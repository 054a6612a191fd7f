#pragma once

#include "data/data_context.h"
#include "data/game.h"
#include "data/game_played.h"
#include "data/workout.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class colCategory;
class CPlayer;
class CPlayerGame;

// How one Core game shows on the daily-test screen.
struct CoreGameState {
    bool playable = false;
    bool done = false; // it has a result in the current workout
    QString label;     // string 4006 and the result's points, for a done game
};

// The daily-test button.
struct WorkoutButtonState {
    QString caption;
    bool enabled = false;
    bool shown = false;
};

// The level a completed workout unlocked.
struct UnlockedLevel {
    colGame::Ptr game;
    int level = 0;
};

// The rules of the daily workout: which games it holds, which may still be played, how results
// are recorded, when it is complete, what completing it unlocks, how a new one starts and
// what the daily-test button offers. The current player and workout are the caller's; rules
// that choose a workout return it.
class WorkoutRules {
public:
    static constexpr int kDailyMode = 1;

    WorkoutRules(DataContext& ctx, colCategory& categories, const colGame& games,
                 StringLookup strings);

    // The games of category "Core", in catalogue order.
    QList<colGame::Ptr> WorkoutGames() const;

    // The newest open daily workout of player, whatever day it was started.
    static colWorkout::Ptr CurrentWorkout(CPlayer& player);

    // Whether game may be played in current (none: no game may), and whether it is done.
    CoreGameState CoreGame(const colWorkout::Ptr& current, const CGame& game) const;

    // The player's progress record of game, its daily level held within the game's levels: a
    // game updated to fewer levels plays at its top level, and the record stores that level at
    // its next save.
    std::shared_ptr<CPlayerGame> DailyProgress(CPlayer& player, CGame& game) const;

    // Adds a finished game's result to the workout, in the workout's mode.
    colGamePlayed::Ptr RecordResult(CWorkout& current, int player, int game, int score, int time,
                                    int points, int level, int award) const;

    // True when every Core game has a result in current, or there is no current daily workout.
    bool IsWorkoutComplete(const colWorkout::Ptr& current) const;

    // Completes current, unlocks at most one reward level (the first game and level, in
    // catalogue order, whose reward equals the count of complete workouts) and shows the
    // workout-complete message. Returns what was unlocked.
    std::optional<UnlockedLevel> CompleteWorkout(CPlayer& player, CWorkout& current) const;

    // Completes an open current workout (without unlock or message) and starts a new daily
    // workout of today, which the caller makes current.
    colWorkout::Ptr StartWorkout(CPlayer& player, const colWorkout::Ptr& current) const;

    // The daily-test button: one workout per calendar day. With no current workout the
    // player's most recent daily workout becomes current (current is updated).
    WorkoutButtonState UpdateWorkoutButton(CPlayer& player, colWorkout::Ptr& current) const;

    // A reward game stays locked while its first level's reward is above the player's count
    // of complete workouts. A game without a reward list is not locked.
    bool IsRewardGameLocked(const CGame& game, CPlayer& player) const;
    // How many more complete daily tests open a locked reward game (0: it is not locked).
    int DailyTestsToUnlock(const CGame& game, CPlayer& player) const;

private:
    QString text(int id) const { return m_strings ? m_strings(id) : QString(); }

    DataContext& m_ctx;
    colCategory& m_categories;
    const colGame& m_games;
    StringLookup m_strings;
};
