/*
 * Applies the daily-workout rules to a player's records. It finds which core games a workout needs
 * and whether each has been played, records results, and completes a workout, unlocking a reward
 * level when one is due. It also starts the next workout and works out the workout button's state.
 * The core games are those of the category named Core. A level unlocks when the count of complete
 * workouts equals that level's listed reward.
 */
#include "data/workout_rules.h"

#include "app/message_presenter.h"
#include "data/category.h"
#include "data/player.h"
#include "data/player_game.h"

#include <QDateTime>
#include <algorithm>

namespace {

const QString kCore = QStringLiteral("Core");
constexpr int kMessageFontSize = 16;

} // namespace

WorkoutRules::WorkoutRules(DataContext& ctx, colCategory& categories, const colGame& games,
                           StringLookup strings)
    : m_ctx(ctx), m_categories(categories), m_games(games), m_strings(std::move(strings))
{}

QList<colGame::Ptr> WorkoutRules::WorkoutGames() const
{
    QList<colGame::Ptr> games;
    const colCategory::Ptr core = m_categories.CategoryByName(kCore);
    // Without a Core category the list is empty, so IsWorkoutComplete counts any daily workout as
    // complete.
    if (!core)
        return games;
    for (const colGame::Ptr& game : core->Games(m_games))
        games.append(game);
    return games;
}

colWorkout::Ptr WorkoutRules::CurrentWorkout(CPlayer& player)
{
    return player.Workouts().Current(kDailyMode);
}

CoreGameState WorkoutRules::CoreGame(const colWorkout::Ptr& current, const CGame& game) const
{
    CoreGameState state;
    // With no workout the state stays default-built. A game with a result is done and labelled
    // with its points; one without a result is playable.
    if (!current)
        return state;
    const colGamePlayed::Ptr result = current->GamesPlayed().ByGame(game.Key);
    if (!result) {
        state.playable = true;
        return state;
    }
    state.done = true;
    state.label = text(4006) + QString::number(result->Points);
    return state;
}

std::shared_ptr<CPlayerGame> WorkoutRules::DailyProgress(CPlayer& player, CGame& game) const
{
    // Item makes and stores a record when the player has none. A level above the game's level
    // count is lowered in memory only.
    std::shared_ptr<CPlayerGame> progress = player.GameData().Item(game.Key);
    if (progress && progress->Level() > game.Levels())
        progress->SetLevel(game.Levels());
    return progress;
}

colGamePlayed::Ptr WorkoutRules::RecordResult(CWorkout& current, int player, int game, int score,
                                              int time, int points, int level, int award) const
{
    return current.GamesPlayed().Add(player, game, score, time, points, current.Mode, level, award);
}

bool WorkoutRules::IsWorkoutComplete(const colWorkout::Ptr& current) const
{
    // No workout, or one whose mode is not the daily mode, counts as complete.
    if (!current || current->Mode != kDailyMode)
        return true;
    colGamePlayed& results = current->GamesPlayed();
    for (const colGame::Ptr& game : WorkoutGames()) {
        if (!results.ByGame(game->Key))
            return false;
    }
    return true;
}

std::optional<UnlockedLevel> WorkoutRules::CompleteWorkout(CPlayer& player, CWorkout& current) const
{
    // Completing first lets the count below include this workout when it is in the player's list.
    current.Complete();
    const int completed = player.Workouts().NumComplete();

    std::optional<UnlockedLevel> unlocked;
    for (const colGame::Ptr& game : m_games) {
        const int levels = game->Levels();
        // The first game in list order, at its lowest matching level, wins. For example, after the
        // fifth complete workout, a level whose reward is 5 unlocks and becomes that game's
        // MaxLevel.
        for (int level = 1; level <= levels && !unlocked; ++level) {
            // A level beyond the game's reward list (or a game whose folder is gone) unlocks
            // nothing; it must not stop the walk.
            const std::optional<int> reward = game->RewardIfListed(level);
            if (reward && *reward == completed)
                unlocked = UnlockedLevel{game, level};
        }
        if (unlocked)
            break;
    }
    if (unlocked) {
        const auto progress = player.GameData().Item(unlocked->game->Key);
        progress->MaxLevel = unlocked->level;
        progress->Save();
    }

    QString detail;
    if (unlocked) {
        detail = text(403);
        // [G] and [L] are replaced in any letter case.
        detail.replace(QStringLiteral("[G]"), unlocked->game->Name(), Qt::CaseInsensitive);
        detail.replace(QStringLiteral("[L]"), QString::number(unlocked->level),
                       Qt::CaseInsensitive);
    } else {
        detail = text(402);
    }
    QString big = text(401);
    big.replace(QStringLiteral("[N]"), QString::number(current.Points), Qt::CaseInsensitive);
    QString answer;
    m_ctx.presenter.MsgBox(text(400) + QStringLiteral("\r\n\r\n\r\n") + detail,
                           MsgBoxOption::OkOnly, nullptr, answer, kMessageFontSize, QString(), big);
    return unlocked;
}

colWorkout::Ptr WorkoutRules::StartWorkout(CPlayer& player, const colWorkout::Ptr& current) const
{
    if (current && current->Status != 1)
        current->Complete();
    // Add stores the workout with mode 0; the second Save stores it with the daily mode.
    colWorkout::Ptr workout = player.Workouts().Add();
    workout->Mode = kDailyMode;
    workout->Player = player.Key;
    workout->Status = 0;
    workout->Timestamp = m_ctx.Today();
    workout->Save();
    return workout;
}

WorkoutButtonState WorkoutRules::UpdateWorkoutButton(CPlayer& player,
                                                     colWorkout::Ptr& current) const
{
    // The caller's pointer is filled with the newest daily workout when it held none.
    if (!current)
        current = player.Workouts().MostRecent(kDailyMode);
    WorkoutButtonState state;
    // No workout, or a complete one started before today, offers a new workout. One completed
    // today shows a disabled caption with the next day's date. An open workout leaves the state
    // default-built.
    if (!current || (current->Status == 1 && DayOf(current->Timestamp) < m_ctx.Today())) {
        state.caption = text(4008);
        state.enabled = true;
        state.shown = true;
    } else if (current->Status == 1) {
        const QDate next = FromDayCount(current->Timestamp + 1).date();
        state.caption = text(4003) + QLatin1Char(' ') + next.toString(text(10));
        state.enabled = false;
        state.shown = true;
    }
    return state;
}

bool WorkoutRules::IsRewardGameLocked(const CGame& game, CPlayer& player) const
{
    return DailyTestsToUnlock(game, player) > 0;
}

int WorkoutRules::DailyTestsToUnlock(const CGame& game, CPlayer& player) const
{
    const std::optional<int> reward = game.RewardIfListed(1);
    // For example, a level-1 reward of 5 with 3 complete workouts leaves 2; a game with no level-1
    // reward needs none.
    return reward ? std::max(0, *reward - player.Workouts().NumComplete()) : 0;
}
