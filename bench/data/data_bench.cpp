// Speed of the data store on realistic volumes: building the catalogue from game folders, the
// best-scores data of one game and level, and one player's results over all days.
#include "data/game_played.h"
#include "hosting/program_core.h"
#include "support/fixed_clock.h"
#include "support/program_folder.h"
#include "support/quiet_presenter.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

struct Store {
    Store()
    {
        // Both calls use the same file name in the folder, so the empty database made here is the
        // one that openData then receives.
        CreateEmptyDatabase(folder.filePath(QStringLiteral("Trellis.db")));
        core.openData(std::make_unique<Database>(folder.filePath(QStringLiteral("Trellis.db"))),
                      folder.path(), QStringLiteral("EN"), presenter, clock);
    }
    // The members are all constructed in this order before the constructor body runs, so the
    // folder, presenter and clock exist when the body hands them to openData.
    ProgramFolder folder;
    QuietPresenter presenter;
    FixedClock clock;
    ProgramCore core;
};

// Results spread over players, games, levels and about a year of days.
void fillResults(Database& db, int rows, int players, int games)
{
    // All inserts run inside one transaction with a single commit at the end, so even 200,000 rows
    // cost one commit.
    Database::Transaction transaction(db);
    const QString insert = QStringLiteral(
        "insert into GamePlayed (GamePlayedPlayer, GamePlayedGame, GamePlayedTimestamp, "
        "GamePlayedScore, GamePlayedPoints, GamePlayedTime, GamePlayedMode, GamePlayedLevel, "
        "GamePlayedAward, GamePlayedUploaded) values (?,?,?,?,?,?,?,?,0,0)");
    const QDateTime start(QDate(2025, 3, 14), QTime(8, 0));
    for (int i = 0; i < rows; ++i) {
        // Each row is 157 seconds after the one before: 200,000 rows span 31,400,000 seconds,
        // about 363 days, which is the "about a year".
        const QString stamp = start.addSecs(qint64(i) * 157).toString("yyyy-MM-dd HH:mm:ss.zzz");
        // The player changes fastest and the game only after a full round of players: with 8
        // players and 25 games, row 9 is player 2 on game 2, and row 200 wraps back to game 1.
        // Every third row is mode 1 and the others mode 3, and the level runs 1 to 5.
        db.Execute(insert, {1 + i % players, 1 + (i / players) % games, stamp, (i * 37) % 101,
                            (i * 53) % 300, (i * 7) % 120, i % 3 == 0 ? 1 : 3, 1 + i % 5});
    }
    transaction.commit();
}

void BM_CatalogueFrom200Folders(benchmark::State& state)
{
    Store store;
    // The folders are named game000 to game199 through the three-digit zero-padded argument. They
    // are written once, and every timed iteration reads all 200 again.
    for (int i = 0; i < 200; ++i)
        store.folder.write(
            QStringLiteral("game%1/GameSettings.ini").arg(i, 3, 10, QLatin1Char('0')),
            QStringLiteral("[config]\r\ncomponent=Game%1.swf\r\nname=Game %1\r\ntimelimit=60\r\n"
                           "order=%2\r\ncategory=%3\r\nlevels=5\r\nReward=1,3,5,8,12\r\n"
                           "[EN]\r\nName=Game %1\r\n")
                .arg(i)
                .arg(i % 17)
                .arg(i % 3 == 0   ? "Core"
                     : i % 3 == 1 ? "Workout"
                                  : "Fun")
                .toUtf8());
    for (auto _ : state) {
        store.core.loadCatalogue();
        // A count other than 200 ends the run with an error, so a partial load is never reported
        // as a time.
        if (store.core.Games->Count() != 200)
            state.SkipWithError("catalogue incomplete");
        benchmark::DoNotOptimize(store.core.Games->Count());
    }
}
BENCHMARK(BM_CatalogueFrom200Folders)->Unit(benchmark::kMillisecond);

void BM_BestScoresOfOneGameAndLevel(benchmark::State& state)
{
    Store store;
    fillResults(*store.core.database, 200000, 8, 25);
    for (auto _ : state) {
        // The best-scores screen: all players' results best first, then each player's best.
        colGamePlayed best(*store.core.context);
        best.Game = 7;
        best.Level = 2;
        best.Mode = 3;
        best.Load(-1);
        // found adds up the rows of all nine loads and goes to DoNotOptimize, so no load's result
        // is unused.
        int found = best.Count();
        for (int player = 1; player <= 8; ++player) {
            colGamePlayed own(*store.core.context);
            own.Game = 7;
            own.Level = 2;
            own.Mode = 3;
            own.Player = player;
            own.Load(1);
            found += own.Count();
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_BestScoresOfOneGameAndLevel)->Unit(benchmark::kMillisecond);

void BM_OnePlayersResultsAllDays(benchmark::State& state)
{
    Store store;
    // The player is 1 + i % 8, so player 3 gets every row with i % 8 == 2: 160,000 / 8 = 20,000.
    // The check below relies on this.
    fillResults(*store.core.database, 160000, 8, 25); // 20,000 rows per player
    for (auto _ : state) {
        CPlayer player(*store.core.context);
        player.Key = 3;
        // The count must equal every row of player 3, so the query has to cover all days.
        const int count = player.GamesPlayed(0, true).Count();
        if (count != 20000)
            state.SkipWithError("unexpected row count");
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_OnePlayersResultsAllDays)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The application object exists for the whole run, before any benchmark makes its Qt objects.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
