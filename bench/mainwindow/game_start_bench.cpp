// Starting a movie game: from "play game" on its ready screen until the game's movie has drawn
// its first frame, in the real main window on a staged program folder (offscreen, software
// rendering). The counter peak_rss_mib is the process's peak resident size once a game has run.
#include "hosting/game_lifecycle.h"
#include "hosting/remote_game.h"
#include "mainwindow/frm_cogwell.h"
#include "mainwindow/startup.h"
#include "skin/screen_info.h"
#include "sound/sound_device.h"
#include "support/after_splash_clock.h"
#include "support/program_folder.h"
#include "support/quiet_presenter.h"
#include "support/recording_plain_box.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QQuickWindow>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

// A small movie game of the size the sample games have: a board of tiles and a text.
const char* const kMovie = R"(import QtQuick
Rectangle {
    color: "#2c4a6e"
    Grid {
        anchors.centerIn: parent
        columns: 6; spacing: 8
        Repeater { model: 36; Rectangle { width: 48; height: 48; radius: 8; color: index % 2 ? "#8fc1e3" : "#f7d488" } }
    }
    Text { anchors.top: parent.top; anchors.horizontalCenter: parent.horizontalCenter; text: "Tiles"; font.pixelSize: 28; color: "white" }
    Component.onCompleted: ExternalInterface.addCallback("Message", function (cmd) { return ""; })
}
)";

// Reads the VmHWM line of /proc/self/status, the peak resident size in kB, and converts it to MiB:
// "VmHWM:  204800 kB" gives 204800 / 1024 = 200. It returns 0 when the file cannot be opened or
// has no such line.
double PeakResidentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

void BM_PlayGameToFirstFrame(benchmark::State& state)
{
    ProgramFolder folder;
    for (const char* item :
         {"EN.dll", "Settings.ini", "Trellis.db", "sounds", "skins", "images", "chart"})
        folder.copyFromStage(QString::fromLatin1(item));
    folder.write(QStringLiteral("tiles/GameSettings.ini"),
                 "[config]\ncomponent=Tiles.swf\nname=Tiles\ntimelimit=60\norder=1\n"
                 "category=Workout\nlevels=5\n");
    folder.write(QStringLiteral("tiles/Tiles.qml"), kMovie);

    QuietPresenter presenter(true);
    RecordingPlainBox box;
    const AfterSplashClock clock(QDateTime{}); // the real time
    FixedScreenInfo screen({1280, 1024});
    // The last argument is a factory that returns an empty pointer in place of a sound device.
    Startup startup(folder.path(), presenter, box, clock, screen,
                    [](MessagePresenter&) { return std::unique_ptr<SoundDevice>(); });
    // On a failed start-up the benchmark ends before the loop, so no iteration is timed.
    if (!startup.run()) {
        state.SkipWithError("start-up failed");
        return;
    }
    frmCogwell& window = *startup.mainWindow();
    ProgramState& program = startup.state();
    // The player is added and made current once, before the loop, so every iteration starts with
    // the same current player.
    colPlayer::Ptr player = program.Players->Add();
    program.selection.setCurrentPlayer(player);
    GameLifecycle& lifecycle = *window.gameLifecycle();

    for (auto _ : state) {
        // Going to the practice list and choosing "Tiles" stays outside the timing. Only "play
        // game" up to the first frame is measured.
        state.PauseTiming();
        window.SetGameMode(frmCogwell::PracticeList);
        window.DoCommand(0, QStringLiteral("Tiles"));
        QEventLoop frame;
        QMetaObject::Connection drawn;
        bool started = false;
        state.ResumeTiming();

        window.DoCommand(0, QStringLiteral("play game"));
        // When lifecycle.remoteGame() is null, no game was started: started stays false and the
        // error below ends the benchmark.
        if (RemoteGame* game = lifecycle.remoteGame()) {
            // The runner's first frame shown in the game area.
            drawn = QObject::connect(game, &RemoteGame::frameShown, &frame, &QEventLoop::quit,
                                     Qt::QueuedConnection);
            started = true;
            // Without a first frame, the loop ends after 5000 ms and that wait is counted as the
            // iteration's time.
            QTimer::singleShot(5000, &frame, &QEventLoop::quit);
            frame.exec();
        }

        state.PauseTiming();
        // The connection is dropped before unloading, so a later frameShown cannot reach this
        // iteration's loop, which goes out of scope at the end of the iteration.
        QObject::disconnect(drawn);
        if (!started) {
            state.SkipWithError("the game did not start");
            break;
        }
        // Unloading and going back to the ready screen are untimed, so each iteration starts from
        // the same screen as the first.
        lifecycle.UnloadGame();
        window.SetGameMode(frmCogwell::PracticeReady);
        state.ResumeTiming();
    }
    // Read once after all iterations, so it reports the peak over every game started.
    state.counters["peak_rss_mib"] = PeakResidentMiB();
}

} // namespace

BENCHMARK(BM_PlayGameToFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    // The platform is kept when already set and is offscreen otherwise, while the software Quick
    // backend is always forced.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    qputenv("QT_QUICK_BACKEND", "software");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
