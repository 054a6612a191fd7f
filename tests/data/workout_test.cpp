/*
 * Drives the workout rules through whole days on the fixture's clock. A workout is started, the
 * four Core games are recorded into it, and completing it sums their points and may unlock a
 * reward game's level. The fixture writes the game files, loads categories and games, and saves
 * one player. play() and completeWorkouts() record results; the latter also moves the clock a day
 * per workout, since a workout completed today blocks the next. Captions and messages come from
 * text(), so expected strings show which text ids were used.
 */
#include "app/app_error.h"
#include "data/category.h"
#include "data/game.h"
#include "data/player.h"
#include "data/player_game.h"
#include "data/row_reader.h"
#include "data/workout_rules.h"
#include "data_fixture.h"

#include <QDir>
#include <limits>

namespace {

// Four Core games, two reward games that both unlock level 1 at five workouts, and a reward
// game listed first whose reward list is shorter than its levels.
class WorkoutTest : public DataTest {
protected:
    WorkoutTest()
    {
        for (int i = 1; i <= 4; ++i)
            writeGame(QStringLiteral("core%1").arg(i),
                      QStringLiteral("component=Core%1\r\ntimelimit=60\r\norder=%1\r\n"
                                     "category=Core")
                          .arg(i)
                          .toUtf8());
        writeGame("short", "component=Short\r\ntimelimit=0\r\norder=10\r\ncategory=Fun\r\n"
                           "levels=3\r\nReward=1,2");
        writeGame("funa", "component=FunA\r\nname=Fun A\r\ntimelimit=0\r\norder=11\r\n"
                          "category=Fun\r\nlevels=2\r\nReward=5,9");
        writeGame("funb", "component=FunB\r\ntimelimit=0\r\norder=12\r\ncategory=Fun\r\n"
                          "levels=2\r\nReward=5,7");
        categories.Load();
        games.Load();
        player.Name = QStringLiteral("Ann");
        player.Save();
    }

    // Gives fixed texts for the date format and two message templates with placeholders. Any other
    // id becomes "S" followed by the id, so a caption such as "S4008" shows which text was chosen.
    static QString text(int id)
    {
        switch (id) {
        case 10:
            return QStringLiteral("dd.MM.yyyy");
        case 401:
            return QStringLiteral("You scored [n] points");
        case 403:
            return QStringLiteral("[g] level [L] is open");
        default:
            return QStringLiteral("S%1").arg(id);
        }
    }

    colGame::Ptr core(int i) const { return games.GameByID(QStringLiteral("Core%1").arg(i)); }

    // Plays the given Core games in the current workout, as the end of game records them.
    void play(std::initializer_list<int> which, int points = 100)
    {
        // Every listed game gets the same score, time and points. The two remaining values are
        // fixed at 1 and 0.
        for (int i : which)
            rules.RecordResult(*current, player.Key, core(i)->Key, 50, 10, points, 1, 0);
    }

    // Starts and fully plays one workout per day, completing each.
    void completeWorkouts(int count)
    {
        for (int n = 0; n < count; ++n) {
            // Passing the current workout lets StartWorkout complete it first if it is still open.
            current = rules.StartWorkout(player, current);
            play({1, 2, 3, 4});
            ASSERT_TRUE(rules.IsWorkoutComplete(current));
            rules.CompleteWorkout(player, *current);
            // Moves to the next day, because a workout completed today keeps the button disabled
            // until tomorrow.
            clock.advanceDays(1);
        }
    }

    colCategory categories{*ctx};
    colGame games{*ctx, categories};
    CPlayer player{*ctx};
    WorkoutRules rules{*ctx, categories, games, &WorkoutTest::text};
    colWorkout::Ptr current;
};

TEST_F(WorkoutTest, PlayerWithoutWorkoutsMayStartOneAndPlaysNothing)
{
    // Only the four Core games form the workout, with Core1 first.
    ASSERT_EQ(rules.WorkoutGames().size(), 4);
    EXPECT_EQ(rules.WorkoutGames().at(0), core(1));
    EXPECT_EQ(WorkoutRules::CurrentWorkout(player), nullptr);
    // With no workout at all, the button is shown and enabled, no game is playable, and a missing
    // workout counts as complete.
    const WorkoutButtonState button = rules.UpdateWorkoutButton(player, current);
    EXPECT_EQ(button.caption, "S4008");
    EXPECT_TRUE(button.enabled);
    EXPECT_TRUE(button.shown);
    for (const auto& game : rules.WorkoutGames())
        EXPECT_FALSE(rules.CoreGame(current, *game).playable);
    EXPECT_TRUE(rules.IsWorkoutComplete(current));
}

TEST_F(WorkoutTest, UnfinishedWorkoutCarriesOverToTheNextDay)
{
    current = rules.StartWorkout(player, current);
    // While a workout is open, the button is hidden.
    EXPECT_FALSE(rules.UpdateWorkoutButton(player, current).shown);
    play({1, 3}, 120);
    EXPECT_FALSE(rules.IsWorkoutComplete(current));

    // The next day, with the player list loaded afresh.
    clock.advanceDays(1);
    colPlayer players(*ctx);
    players.Load();
    const auto again = players.Item(player.Key);
    // The open workout is found again from a freshly loaded player. Core3, played the day before,
    // is done and no longer playable, while Core2 still is.
    colWorkout::Ptr resumed = WorkoutRules::CurrentWorkout(*again);
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->Key, current->Key);
    const CoreGameState done = rules.CoreGame(resumed, *core(3));
    EXPECT_TRUE(done.done);
    EXPECT_FALSE(done.playable);
    EXPECT_EQ(done.label, "S4006120");
    EXPECT_TRUE(rules.CoreGame(resumed, *core(2)).playable);

    for (int i : {2, 4})
        rules.RecordResult(*resumed, again->Key, core(i)->Key, 50, 10, 100, 1, 0);
    ASSERT_TRUE(rules.IsWorkoutComplete(resumed));
    rules.CompleteWorkout(*again, *resumed);
    // 120 + 120 from the first day and 100 + 100 from the second give 440, stored in the Workout
    // row. All four results carry the workout key and mode 1.
    EXPECT_EQ(resumed->Points, 440);
    EXPECT_EQ(scalar("select WorkoutPoints from Workout").toInt(), 440);
    EXPECT_EQ(scalar("select count(*) from GamePlayed where GamePlayedWorkout=? and "
                     "GamePlayedMode=1",
                     {resumed->Key})
                  .toInt(),
              4);
    // Started on the day before: a new one may start at once.
    const WorkoutButtonState button = rules.UpdateWorkoutButton(*again, resumed);
    EXPECT_EQ(button.caption, "S4008");
    EXPECT_TRUE(button.enabled);
}

TEST_F(WorkoutTest, WorkoutCompletedTodayWaitsForTomorrow)
{
    current = rules.StartWorkout(player, current);
    play({1, 2, 3, 4});
    rules.CompleteWorkout(player, *current);
    colWorkout::Ptr none;
    // An empty pointer is filled with the most recent workout. That workout was completed today,
    // so the caption shows the next day's date in the text 10 format, and the button stays
    // disabled until just after midnight.
    const WorkoutButtonState today = rules.UpdateWorkoutButton(player, none);
    EXPECT_EQ(none, current); // the most recent one became current
    EXPECT_EQ(today.caption, "S4003 15.03.2026");
    EXPECT_FALSE(today.enabled);
    EXPECT_TRUE(today.shown);
    clock.set(QDateTime(QDate(2026, 3, 15), QTime(0, 0, 1)));
    EXPECT_TRUE(rules.UpdateWorkoutButton(player, current).enabled);
}

TEST_F(WorkoutTest, CompletingSumsPointsAndUnlocksTheFirstMatchingLevelOnly)
{
    // Four earlier workouts make this the fifth, the count at which both FunA and FunB give level
    // 1.
    completeWorkouts(4);
    presenter.clear();
    current = rules.StartWorkout(player, current);
    const int points[] = {120, 95, 200, 0};
    for (int i = 1; i <= 4; ++i)
        rules.RecordResult(*current, player.Key, core(i)->Key, 1, 1, points[i - 1], 1, 0);
    const std::optional<UnlockedLevel> unlocked = rules.CompleteWorkout(player, *current);
    // 120 + 95 + 200 + 0 = 415.
    EXPECT_EQ(current->Points, 415);
    ASSERT_TRUE(unlocked);
    EXPECT_EQ(unlocked->game->ID(), "FunA");
    EXPECT_EQ(unlocked->level, 1);
    EXPECT_EQ(scalar("select PlayerGameMaxLevel from PlayerGame where PlayerGameGame=?",
                     {unlocked->game->Key})
                  .toInt(),
              1);
    // Only FunA is unlocked. FunB, with the same threshold, gets no progress row at all.
    EXPECT_EQ(scalar("select count(*) from PlayerGame where PlayerGameGame=?",
                     {games.GameByID("FunB")->Key})
                  .toInt(),
              0);
    ASSERT_EQ(presenter.shown().size(), 1);
    // The message joins text 400, two blank lines, and text 403 with the game name and level
    // filled in. The big message is text 401 with the points.
    EXPECT_EQ(presenter.shown().at(0).message, "S400\r\n\r\n\r\nFun A level 1 is open");
    EXPECT_EQ(presenter.shown().at(0).bigMessage, "You scored 415 points");
    EXPECT_EQ(presenter.shown().at(0).options, 0);
    EXPECT_EQ(presenter.shown().at(0).fontSize, 16);

    // The sixth unlocks nothing: the walk passes the short list without failing.
    presenter.clear();
    // A sixth workout matches no reward, so the message ends with text 402 instead.
    completeWorkouts(1);
    ASSERT_EQ(presenter.shown().size(), 1);
    EXPECT_EQ(presenter.shown().at(0).message, "S400\r\n\r\n\r\nS402");
}

TEST_F(WorkoutTest, CompletedPointsAreTheSumOfTheResultsWithin32Bits)
{
    const struct {
        int points[4];
        int total;
    } cases[] = {
        {{120, 95, 200, 0}, 415},
        {{2000000000, 2000000000, 1, 0}, std::numeric_limits<int>::max()},
        {{-2000000000, -2000000000, 0, 5}, std::numeric_limits<int>::min()},
    };
    // Points are summed beyond 32 bits, then held at the int limits, both in memory and in the
    // row. 2000000000 + 2000000000 + 1 gives INT_MAX. -4000000000 + 5 still gives INT_MIN.
    for (const auto& c : cases) {
        current = rules.StartWorkout(player, current);
        for (int i = 1; i <= 4; ++i)
            rules.RecordResult(*current, player.Key, core(i)->Key, 1, 1, c.points[i - 1], 1, 0);
        rules.CompleteWorkout(player, *current);
        EXPECT_EQ(current->Points, c.total) << c.total;
        EXPECT_EQ(
            scalar("select WorkoutPoints from Workout where WorkoutKey=?", {current->Key}).toInt(),
            c.total);
        // The days are one apart so that each case may start a new workout.
        clock.advanceDays(1);
    }
}

// A workout whose results could not all be read must not keep the part that was read: its
// played games would show as open and completing it would store part of its points.
TEST_F(WorkoutTest, ResultsListIsKeptOnlyOnceReadWhole)
{
    current = rules.StartWorkout(player, current);
    play({1}, 100);
    clock.advanceSeconds(60);
    play({2}, 100);
    // The second result by position gets a timestamp that cannot be read.
    const int damaged = current->GamesPlayed().Item(2)->Key;
    db->Execute("update GamePlayed set GamePlayedTimestamp='not a date' where GamePlayedKey=?",
                {damaged});

    colPlayer players(*ctx);
    players.Load();
    const auto again = players.Item(player.Key);
    const colWorkout::Ptr resumed = WorkoutRules::CurrentWorkout(*again);
    ASSERT_TRUE(resumed);
    // Reading the list throws, and so does asking for a game's state, which needs that list. No
    // part is kept, so once the row is repaired the next call reads both results.
    EXPECT_THROW(resumed->GamesPlayed(), AppError);
    EXPECT_THROW(rules.CoreGame(resumed, *core(2)), AppError);

    db->Execute("update GamePlayed set GamePlayedTimestamp=? where GamePlayedKey=?",
                {DateToStored(ctx->Now()), damaged});
    EXPECT_EQ(resumed->GamesPlayed().Count(), 2);
    EXPECT_TRUE(rules.CoreGame(resumed, *core(2)).done);
    for (int i : {3, 4})
        rules.RecordResult(*resumed, again->Key, core(i)->Key, 50, 10, 100, 1, 0);
    rules.CompleteWorkout(*again, *resumed);
    // Four results of 100 each make 400; the repaired one counts too.
    EXPECT_EQ(resumed->Points, 400);
}

TEST_F(WorkoutTest, RewardGamesStayLockedUntilEnoughWorkouts)
{
    // A game whose folder is gone has no reward list: it neither locks nor breaks the walk.
    QDir(folder.filePath("short")).removeRecursively();
    // Reloaded after the folder is removed, the game stays in the catalogue but has no reward
    // list.
    games.Load();
    const auto gone = games.GameByID("Short");
    ASSERT_TRUE(gone);
    EXPECT_FALSE(rules.IsRewardGameLocked(*gone, player));
    EXPECT_EQ(rules.DailyTestsToUnlock(*gone, player), 0);
    // FunA opens with the fifth complete daily test.
    const auto funA = games.GameByID("FunA");
    EXPECT_TRUE(rules.IsRewardGameLocked(*funA, player));
    // FunA needs five complete workouts. After four, one remains. After the fifth, FunA is open,
    // and further workouts leave the count at 0 and the max level at 1.
    EXPECT_EQ(rules.DailyTestsToUnlock(*funA, player), 5);
    completeWorkouts(4);
    EXPECT_EQ(rules.DailyTestsToUnlock(*funA, player), 1);
    completeWorkouts(1);
    EXPECT_FALSE(rules.IsRewardGameLocked(*funA, player));
    EXPECT_EQ(rules.DailyTestsToUnlock(*funA, player), 0);
    completeWorkouts(1);
    EXPECT_EQ(rules.DailyTestsToUnlock(*funA, player), 0);
    EXPECT_EQ(player.GameData().Item(games.GameByID("FunA")->Key)->MaxLevel, 1);
}

TEST_F(WorkoutTest, WorkoutListFindsByModeAndNewestFirst)
{
    colWorkout& workouts = player.Workouts();
    // Add creates a workout in mode 0, and Save stores a changed mode.
    const auto untyped = workouts.Add(); // mode 0
    const auto older = workouts.Add();
    older->Mode = 1;
    older->Save();
    clock.advanceDays(1);
    const auto newer = workouts.Add();
    newer->Mode = 1;
    newer->Save();
    // Current(mode) gives the newest open workout of that mode. Once completed, a workout is no
    // longer current but is still MostRecent. A mode-0 workout counts as complete for the rules.
    EXPECT_EQ(workouts.Current(1), newer);
    EXPECT_EQ(workouts.Current(0), untyped);
    untyped->Complete();
    EXPECT_EQ(workouts.Current(0), nullptr);
    EXPECT_EQ(workouts.MostRecent(0), untyped);
    EXPECT_EQ(workouts.NumComplete(), 1);
    EXPECT_TRUE(rules.IsWorkoutComplete(untyped)); // not a daily workout

    // Loaded afresh: oldest first by day, then key.
    colWorkout reloaded(*ctx);
    reloaded.PlayerKey = player.Key;
    // Loaded afresh, the list is oldest first, so the newer workout is third, and the completed
    // status was stored.
    reloaded.Load();
    ASSERT_EQ(reloaded.Count(), 3);
    EXPECT_EQ(reloaded.Item(3)->Key, newer->Key);
    EXPECT_EQ(reloaded.Current(1)->Key, newer->Key);
    EXPECT_EQ(reloaded.MostRecent(0)->Status, 1);

    // Starting a workout completes the open current one first.
    const auto started = rules.StartWorkout(player, newer);
    EXPECT_EQ(newer->Status, 1);
    EXPECT_EQ(started->Mode, 1);
    EXPECT_EQ(started->Status, 0);
    EXPECT_EQ(FromDayCount(started->Timestamp), QDateTime(QDate(2026, 3, 15), QTime(0, 0)));
    EXPECT_EQ(scalar("select WorkoutMode from Workout where WorkoutKey=?", {started->Key}).toInt(),
              1);
}

} // namespace
