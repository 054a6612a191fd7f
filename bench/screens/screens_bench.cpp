// Speed of the screens on realistic volumes: the best-scores screen of a game and level over a
// database of 200,000 results (its data alone, and read and drawn), and the player list with
// eight players, on the default skin.
#include "app/resources.h"
#include "hosting/program_core.h"
#include "screens/best_score_tables.h"
#include "screens/game_scores.h"
#include "screens/player_list.h"
#include "skin/cskin.h"
#include "skin/screen_info.h"
#include "sound/sound_collection.h"
#include "support/fixed_clock.h"
#include "support/program_folder.h"
#include "support/quiet_presenter.h"
#include "support/skin_backdrop.h"

#include <QApplication>
#include <QDateTime>
#include <benchmark/benchmark.h>

namespace {

// A staged program folder with eight players, one game and, when asked for, results.
struct Program {
    // The staged database, string library, images and Meadow skin are copied first, and then one
    // game, "sums", is written. The data is opened before the players are saved through
    // core.context. loadPlayers and loadCatalogue come after, so they read the saved players and
    // the written game.
    Program()
    {
        for (const char* part : {"Trellis.db", "EN.dll", "images", "skins/Meadow"})
            folder.copyFromStage(QLatin1String(part));
        folder.write(QStringLiteral("sums/GameSettings.ini"),
                     "[config]\r\ncomponent=Sums.swf\r\nname=Sums\r\ntimelimit=60\r\norder=1\r\n"
                     "category=Workout\r\nlevels=5\r\n[EN]\r\nName=Quick Sums\r\n");
        core.openData(std::make_unique<Database>(folder.filePath(QStringLiteral("Trellis.db"))),
                      folder.path(), QStringLiteral("EN"), presenter, clock);
        strings.SetLibraryFilePath(folder.filePath(QStringLiteral("EN.dll")));
        skin = std::make_unique<CSkin>(folder.filePath(QStringLiteral("skins")), screen);
        skin->SetName(QStringLiteral("Meadow"));
        // The backdrop is made from the skin after the skin has its name.
        backdrop = std::make_unique<SkinBackdrop>(*skin);
        // The eight players are saved before loadPlayers, so the loaded list that the screens and
        // ReadBestScores receive holds them. The tables check expects 8 personal bests.
        for (int i = 1; i <= 8; ++i) {
            CPlayer player(*core.context);
            player.Name = QStringLiteral("Player %1").arg(i);
            player.Save();
        }
        core.loadPlayers();
        core.loadCatalogue();
        // Position 1 is the one game written above, and its Key is the game number that
        // fillResults writes.
        core.selection.setCurrentGame(core.Games->ByPosition(1));
    }

    // rows practice results; with spread they fall on 25 games and 5 levels (as in the data
    // benchmarks), otherwise all on the shown game at level 2.
    void fillResults(int rows, bool spread)
    {
        Database::Transaction transaction(*core.database);
        const QString insert = QStringLiteral(
            "insert into GamePlayed (GamePlayedPlayer, GamePlayedGame, GamePlayedTimestamp, "
            "GamePlayedScore, GamePlayedPoints, GamePlayedTime, GamePlayedMode, "
            "GamePlayedLevel, GamePlayedAward, GamePlayedUploaded) values (?,?,?,?,?,?,?,?,0,0)");
        const QDateTime start(QDate(2025, 3, 14), QTime(8, 0));
        const int game = core.selection.CurrentGame()->Key;
        for (int i = 0; i < rows; ++i) {
            const QString stamp =
                start.addSecs(qint64(i) * 157).toString("yyyy-MM-dd HH:mm:ss.zzz");
            // With spread, the game key moves every 40 rows and wraps after 1,000: rows 0–39 are
            // on the shown game, rows 40–79 on key + 1, and so on. About 200,000 / 25 / 5 × 2/3 ≈
            // 1,070 rows then fall on the shown game at level 2 in mode 3. Without spread, all
            // 200,000 rows are mode 3 at level 2.
            core.database->Execute(insert, {1 + i % 8, spread ? game + (i / 40) % 25 : game, stamp,
                                            (i * 37) % 101, (i * 53) % 300, (i * 7) % 120,
                                            spread && i % 3 == 0 ? 1 : 3, spread ? 1 + i % 5 : 2});
        }
        transaction.commit();
    }

    ProgramFolder folder;
    QuietPresenter presenter;
    FixedClock clock;
    CResource strings;
    FixedScreenInfo screen;
    std::unique_ptr<CSkin> skin;
    std::unique_ptr<SkinBackdrop> backdrop;
    ProgramCore core;
};

void BM_BestScoresData(benchmark::State& state)
{
    Program program;
    program.fillResults(200000, state.range(0) != 0);
    // The pattern is read once, outside the loop, so only reading the tables is timed.
    const QString pattern = program.strings.GetString(10);
    for (auto _ : state) {
        const BestScoreTables tables = ReadBestScores(*program.core.selection.CurrentGame(),
                                                      *program.core.Players, 2, pattern);
        // The check expects ten top results and one personal best for each of the 8 players. A
        // shortfall ends the run with an error.
        if (tables.topTen.size() != 10 || tables.personalBests.size() != 8)
            state.SkipWithError("tables incomplete");
        benchmark::DoNotOptimize(tables.topTen.size());
    }
}
// Argument 0: all 200,000 results on the shown game and level; 1: spread over 125.
BENCHMARK(BM_BestScoresData)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BestScoresShown(benchmark::State& state)
{
    Program program;
    program.fillResults(200000, state.range(0) != 0);
    // The screen is built once over the filled database. Each iteration reloads level 2 and
    // repaints, and repaint() paints at once, so the drawing is inside the timing.
    ctlGameScores screen(program.core.selection, *program.core.Players, program.strings,
                         *program.skin, *program.backdrop, program.folder.path(), nullptr);
    screen.resize(628, 601);
    screen.SkinUp();
    screen.show();
    // Pending events from showing the screen, its first paint among them, are handled before
    // timing starts.
    QApplication::processEvents();
    for (auto _ : state) {
        screen.ShowBestTimes(2);
        screen.repaint();
    }
}
BENCHMARK(BM_BestScoresShown)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PlayerListShown(benchmark::State& state)
{
    Program program;
    // ctlPlayerlist needs a sound collection, and this one is made with no parent.
    colSound sounds(nullptr);
    ctlPlayerlist list(*program.core.Players, program.core.selection, program.presenter, sounds,
                       program.strings, *program.skin, *program.backdrop, nullptr);
    list.resize(628, 601);
    list.SkinUp();
    list.show();
    QApplication::processEvents();
    for (auto _ : state) {
        list.ListPlayers();
        list.repaint();
    }
}
BENCHMARK(BM_PlayerListShown)->Unit(benchmark::kMillisecond);

// The first showing: the control made, the skin's pictures taken (already decoded, as after
// start-up), the rows built and drawn.
void BM_PlayerListMadeAndShown(benchmark::State& state)
{
    Program program;
    colSound sounds(nullptr);
    {
        ctlPlayerlist warm(*program.core.Players, program.core.selection, program.presenter, sounds,
                           program.strings, *program.skin, *program.backdrop, nullptr);
        warm.SkinUp();
    }
    for (auto _ : state) {
        // Each iteration makes a new control and destroys it at the end of the iteration, so
        // construction, skinning, filling, the first paint and destruction are all timed.
        ctlPlayerlist list(*program.core.Players, program.core.selection, program.presenter, sounds,
                           program.strings, *program.skin, *program.backdrop, nullptr);
        list.resize(628, 601);
        list.SkinUp();
        list.ListPlayers();
        list.show();
        list.repaint();
    }
}
BENCHMARK(BM_PlayerListMadeAndShown)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is used only when none is set, and the application is a QApplication
    // because the screens are widgets.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
