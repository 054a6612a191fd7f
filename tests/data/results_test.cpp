/*
 * Checks the list of played results: how Update keeps one best row per game, level and day, and
 * how the day span, workout, game, level and mode choose which rows a list loads and in what
 * order. It also covers how a player caches its list and what happens when storing fails. Add and
 * Update take player, game, score, time, points, mode, level and award in that order, as the
 * stored row checked in the first test shows.
 */
#include "data/game_played.h"
#include "data/player.h"
#include "data/player_game.h"
#include "data/row_reader.h"
#include "data_fixture.h"

namespace {

class ResultsTest : public DataTest {
protected:
    // A player's all-days list, as the end of game keeps it.
    colGamePlayed& playerResults(CPlayer& player) { return player.GamesPlayed(0, false); }

    // Built on the fixture context. Each test saves it first so that its results have a player
    // key.
    CPlayer player{*ctx};
};

TEST_F(ResultsTest, UpdateKeepsOneBestResultPerGameLevelAndDay)
{
    player.Save();
    colGamePlayed& results = playerResults(player);
    // This is game 7, level 1, on the fixture clock's day. A later Update with lower score and
    // points returns the same record unchanged, and one with higher values overwrites it in place.
    const auto first = results.Update(player.Key, 7, 50, 30, 120, 3, 1, 0);
    const DayCount firstStamp = first->Timestamp;
    clock.advanceSeconds(600);
    EXPECT_EQ(results.Update(player.Key, 7, 40, 20, 90, 3, 1, 1), first); // worse: unchanged
    EXPECT_EQ(first->Points, 120);
    clock.advanceSeconds(600);
    EXPECT_EQ(results.Update(player.Key, 7, 70, 10, 150, 3, 1, 1), first); // better: replaced
    EXPECT_EQ(scalar("select count(*) from GamePlayed").toInt(), 1);
    const QString row = "select GamePlayedPoints || ',' || GamePlayedScore || ',' || "
                        "GamePlayedTime || ',' || GamePlayedAward || ',' || GamePlayedTimestamp "
                        "from GamePlayed";
    // The replaced row holds the new points, score, time and award but keeps the first timestamp,
    // so the twenty minutes that passed do not move the result.
    EXPECT_EQ(scalar(row).toString(), "150,70,10,1," + DateToStored(firstStamp));

    // Level 2 gets its own row. After a day has passed, the same game and level get a new row,
    // making three rows.
    results.Update(player.Key, 7, 10, 10, 10, 3, 2, 0); // another level: its own row
    clock.advanceDays(1);
    results.Update(player.Key, 7, 10, 10, 10, 3, 1, 0); // the next day: a new row
    EXPECT_EQ(scalar("select count(*) from GamePlayed").toInt(), 3);
    EXPECT_EQ(results.Count(), 3);
}

TEST_F(ResultsTest, UpdateComparesTodaysLatestResultWhateverItsMode)
{
    player.Save();
    colGamePlayed& results = playerResults(player);
    results.Add(player.Key, 7, 10, 10, 100, 1, 1, 1); // a daily-workout result of today
    const auto latest = results.ByGameAndLevel(7, 1, ctx->Today());
    ASSERT_TRUE(latest);
    // Today's row was written in mode 1 and the update uses mode 3. The update still finds that
    // row, replaces its points and leaves its mode at 1.
    EXPECT_EQ(results.Update(player.Key, 7, 20, 10, 200, 3, 1, 0), latest);
    EXPECT_EQ(latest->Points, 200);
    EXPECT_EQ(latest->Mode, 1);
    EXPECT_EQ(scalar("select count(*) from GamePlayed").toInt(), 1);
}

TEST_F(ResultsTest, ByGameAndLevelStopsAtTheNewestMatch)
{
    player.Save();
    colGamePlayed& results = playerResults(player);
    clock.set(QDateTime(QDate(2026, 3, 13), QTime(20, 0)));
    results.Add(player.Key, 7, 1, 1, 1, 3, 1, 0);
    clock.set(QDateTime(QDate(2026, 3, 14), QTime(8, 0)));
    const auto today = results.Add(player.Key, 7, 1, 1, 1, 3, 1, 0);
    // The last argument is a lower bound that must be strictly passed. The Today() bound finds the
    // 8:00 result, that result's own timestamp finds none, and level 2 has no results at all.
    EXPECT_EQ(results.ByGameAndLevel(7, 1, ctx->Today()), today);
    EXPECT_EQ(results.ByGameAndLevel(7, 1, today->Timestamp), nullptr); // strictly later
    EXPECT_EQ(results.ByGameAndLevel(7, 2, 0), nullptr);
    EXPECT_EQ(results.ByGame(7), results.Item(1));
}

TEST_F(ResultsTest, DayFilterCountsCalendarDaysIncludingToday)
{
    player.Save();
    colGamePlayed& all = playerResults(player);
    const QDateTime stamps[] = {QDateTime(QDate(2026, 3, 7), QTime(23, 59)),
                                QDateTime(QDate(2026, 3, 8), QTime(0, 0, 1)),
                                QDateTime(QDate(2026, 3, 13), QTime(23, 59, 59)),
                                QDateTime(QDate(2026, 3, 14), QTime(0, 0, 0, 1))};
    for (const QDateTime& stamp : stamps) {
        clock.set(stamp);
        all.Add(player.Key, 7, 1, 1, 1, 3, 1, 0);
    }
    // At 00:05 on 14 March, a span of n days reaches back to the start of the day n - 1 days
    // before. One day holds only the 14th. Two days add 13 March 23:59:59. Seven days start at 8
    // March 00:00, taking 00:00:01 but not 7 March 23:59. Eight days take all four, and 0 sets no
    // limit.
    clock.set(QDateTime(QDate(2026, 3, 14), QTime(0, 5)));
    const struct {
        int days, count;
    } cases[] = {{0, 4}, {1, 1}, {2, 2}, {7, 3}, {8, 4}};
    for (const auto& c : cases) {
        colGamePlayed span(*ctx);
        span.Player = player.Key;
        span.numDays = c.days;
        span.Load(-1);
        EXPECT_EQ(span.Count(), c.count) << c.days;
    }
}

TEST_F(ResultsTest, SelectionDecidesTheQueryAndTheOrder)
{
    colGamePlayed workoutList(*ctx);
    // Four results are filed under workout 4: three for player 1 and one for player 2. d repeats
    // b's score and time one second later.
    workoutList.Workout = 4;
    const auto a = workoutList.Add(1, 7, 80, 40, 0, 1, 1, 0);
    clock.advanceSeconds(1);
    const auto b = workoutList.Add(1, 7, 95, 50, 0, 1, 1, 0);
    clock.advanceSeconds(1);
    const auto c = workoutList.Add(2, 7, 95, 30, 0, 1, 1, 0);
    clock.advanceSeconds(1);
    const auto d = workoutList.Add(1, 7, 95, 50, 0, 1, 1, 0); // equal to b, newer
    colGamePlayed other(*ctx);
    // A list with no workout set stores the column as Null rather than zero.
    other.Add(1, 7, 99, 1, 0, 1, 1, 0); // no workout: stored as Null
    EXPECT_TRUE(scalar("select GamePlayedWorkout from GamePlayed where GamePlayedKey=?",
                       {other.Item(1)->Key})
                    .isNull());

    auto keys = [](const colGamePlayed& list) {
        QList<int> result;
        for (const auto& r : list)
            result << r->Key;
        return result;
    };
    colGamePlayed byWorkout(*ctx);
    byWorkout.Workout = 4;
    // With a workout set, the player filter is ignored and rows come in the order they were added.
    byWorkout.Player = 2; // the workout alone decides
    byWorkout.Load(-1);
    EXPECT_EQ(keys(byWorkout), QList<int>({a->Key, b->Key, c->Key, d->Key}));

    colGamePlayed best(*ctx);
    best.Game = 7;
    best.Level = 1;
    best.Mode = 1;
    // Game, level and mode select every player's results, ordered by score descending, then time
    // ascending, then oldest first. That gives 99, then c (95 in 30), then b before d (both 95 in
    // 50), then a (80).
    best.Load(-1);
    EXPECT_EQ(keys(best), QList<int>({other.Item(1)->Key, c->Key, b->Key, d->Key, a->Key}));

    // Limited to player 1 and loaded with 1, only the top result remains. Mode 3 matches nothing,
    // since every row is in mode 1.
    best.Player = 1;
    best.Load(1);
    EXPECT_EQ(keys(best), QList<int>({other.Item(1)->Key}));
    best.Mode = 3;
    best.Load(1);
    EXPECT_EQ(best.Count(), 0);

    colGamePlayed none(*ctx);
    // With no filter set, the list loads nothing.
    none.Load(-1);
    EXPECT_EQ(none.Count(), 0);
}

TEST_F(ResultsTest, PlayerKeepsItsResultsListUntilTheSpanChanges)
{
    player.Save();
    colGamePlayed& all = player.GamesPlayed(0, false);
    all.Add(player.Key, 7, 1, 1, 1, 3, 2, 0);
    db->Execute("insert into GamePlayed (GamePlayedPlayer, GamePlayedGame, GamePlayedTimestamp, "
                "GamePlayedScore, GamePlayedPoints, GamePlayedTime, GamePlayedLevel) "
                "values (?, 8, ?, 1, 1, 1, 1)",
                {player.Key, DateToStored(ctx->Now())});
    // The same span returns the same list object without reading again. The row inserted directly
    // is therefore unseen until a different span reloads.
    EXPECT_EQ(&player.GamesPlayed(0, false), &all); // kept: the row above is not seen
    EXPECT_EQ(all.Count(), 1);
    EXPECT_TRUE(player.AlreadyPlayed(7, 5)); // any level counts
    EXPECT_FALSE(player.AlreadyPlayed(8, 1));
    colGamePlayed& today = player.GamesPlayed(1, false); // another span: loaded again
    EXPECT_EQ(today.Count(), 2);
    EXPECT_TRUE(player.AlreadyPlayed(8, 1));
    EXPECT_EQ(player.GamesPlayed(1, true).Count(), 2);
}

// A full disk or a damaged file refuses the store: the player is told each time and every
// result stays in the list for the rest of the run.
TEST_F(ResultsTest, ResultsWhoseStoreFailsStayInTheList)
{
    player.Save();
    colGamePlayed& all = playerResults(player);
    db->Execute("create trigger refuse before insert on GamePlayed "
                "begin select raise(abort, 'disk is full'); end");
    const auto first = all.Add(player.Key, 7, 10, 1, 1, 3, 2, 0);
    const auto second = all.Add(player.Key, 8, 20, 1, 1, 3, 2, 0);
    // A refused insert leaves the key at 0. Both records still keep their list positions, and each
    // failure shows one message carrying the database error.
    EXPECT_EQ(first->Key, 0);
    EXPECT_EQ(second->Key, 0);
    ASSERT_EQ(all.Count(), 2);
    EXPECT_EQ(all.Item(1), first);
    EXPECT_EQ(all.Item(2), second);
    ASSERT_EQ(presenter.shown().size(), 2);
    EXPECT_TRUE(presenter.shown().first().message.startsWith(
        QStringLiteral("Error saving GamePlayed info.\r\n")));
    EXPECT_TRUE(presenter.shown().first().message.contains(QStringLiteral("disk is full")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from GamePlayed")).toInt(), 0);
}

} // namespace
