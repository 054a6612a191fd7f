// A game in its runner process as the host sees it: "Play" to the first frame shown, with a
// runner prepared ahead of time (as the ready screen does) and from cold, and one host call
// round trip to the movie in the runner, alone and with a call back to the host inside it; and a
// movie animating at 60 frames per second for five seconds, in its runner and in this process:
// the frames shown per second and the processor time of host and runner together.
// Targets: 150 ms or less to the first frame with a prepared runner, 1 ms or less per call,
// 55 frames per second or more at no more than 1.5 times the processor time in this process.
#include "hosting/remote_game.h"
#include "movie/flash_request.h"
#include "movie/movie_player.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const char* const kMovie = R"(
import QtQuick
Rectangle {
    color: "white"
    Text { anchors.centerIn: parent; text: "bench" }
    Component.onCompleted: ExternalInterface.addCallback("Message", function (cmd, info1, info2) {
        if (cmd === "progress")
            return ExternalInterface.call("progress", "5", "");
        return cmd === "score" ? 150 : cmd + info1 + info2;
    })
}
)";

// A square crossing the game area and back, without end, as a game's animation does.
const char* const kAnimation = R"(
import QtQuick
Rectangle {
    color: "white"
    Rectangle {
        width: 60; height: 60; y: 150; color: "steelblue"
        SequentialAnimation on x {
            loops: Animation.Infinite
            NumberAnimation { from: 0; to: 500; duration: 1000 }
            NumberAnimation { from: 500; to: 0; duration: 1000 }
        }
    }
    Component.onCompleted: ExternalInterface.addCallback("Message", function () { return 0; })
}
)";

// A whole scene in motion: thirty squares crossing the area at different speeds over a
// gradient, with a running text, so that most of the picture changes at every frame.
const char* const kBusyAnimation = R"(
import QtQuick
Rectangle {
    gradient: Gradient {
        GradientStop { position: 0; color: "white" }
        GradientStop { position: 1; color: "lightsteelblue" }
    }
    Repeater {
        model: 30
        Rectangle {
            width: 40; height: 40; radius: 8; y: index * 11
            color: Qt.hsla(index / 30, 0.6, 0.5, 1)
            SequentialAnimation on x {
                loops: Animation.Infinite
                NumberAnimation { from: 0; to: 520; duration: 700 + index * 40 }
                NumberAnimation { from: 520; to: 0; duration: 700 + index * 40 }
            }
        }
    }
    Text {
        id: clock; anchors.centerIn: parent; font.pixelSize: 48
        property int n: 0
        text: "frame " + n
        Timer { interval: 16; repeat: true; running: true; onTriggered: clock.n++ }
    }
    Component.onCompleted: ExternalInterface.addCallback("Message", function () { return 0; })
}
)";

constexpr int kAnimationMs = 5000;

struct Folder {
    QTemporaryDir dir;
    explicit Folder(const char* movie = kMovie)
    {
        QFile file(dir.filePath("Bench.qml"));
        file.open(QIODevice::WriteOnly);
        file.write(movie);
    }
    QVariantMap request() const
    {
        return {{"kind", "movie"},
                {"file", dir.filePath("Bench.swf")},
                {"folder", dir.path()},
                {"programFolder", dir.path() + "/"},
                {"watchdogMs", 3000}};
    }
};

std::unique_ptr<RemoteGame> NewGame(QWidget& area)
{
    auto game = std::make_unique<RemoteGame>(&area);
    game->setGeometry(0, 0, 560, 371);
    QObject::connect(game.get(), &RemoteGame::gameCall,
                     [](const QString& member, const QVariantList& args, GameCallAnswer& answer) {
                         if (member == QLatin1String("flash"))
                             answer.value = EncodeFlashReply(
                                 DecodeFlashRequest(args.value(0).toString()).command);
                     });
    return game;
}

void PlayToFirstFrame(benchmark::State& state, bool prepared)
{
    Folder folder;
    QWidget area;
    area.resize(560, 371);
    area.show();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<RemoteGame> game = NewGame(area);
        if (prepared) {
            game->start();
            if (!QTest::qWaitFor([&] { return game->isReady(); }, 10000))
                state.SkipWithError("the runner did not come up");
        }
        state.ResumeTiming();
        game->load(folder.request());
        game->show();
        if (!QTest::qWaitFor([&] { return game->framesShown() > 0; }, 10000))
            state.SkipWithError("no frame");
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}

void BM_PlayToFirstFramePrepared(benchmark::State& state)
{
    PlayToFirstFrame(state, true);
}
BENCHMARK(BM_PlayToFirstFramePrepared)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PlayToFirstFrameCold(benchmark::State& state)
{
    PlayToFirstFrame(state, false);
}
BENCHMARK(BM_PlayToFirstFrameCold)->Unit(benchmark::kMillisecond)->Iterations(10);

void Calls(benchmark::State& state, const char* cmd, const char* expected)
{
    Folder folder;
    QWidget area;
    area.resize(560, 371);
    std::unique_ptr<RemoteGame> game = NewGame(area);
    game->load(folder.request());
    for (auto _ : state) {
        const QString reply = StripNumberTags(game->callFunction(MessageRequest(cmd, "0", "0")));
        if (!reply.contains(QLatin1String(expected)))
            state.SkipWithError("the movie did not answer");
        benchmark::DoNotOptimize(reply);
    }
}

void BM_HostToMovieInRunner(benchmark::State& state)
{
    Calls(state, "score", "150");
}
BENCHMARK(BM_HostToMovieInRunner)->Unit(benchmark::kMicrosecond);

// The host calls the movie, which calls the host back before it answers.
void BM_HostToMovieAndBackInRunner(benchmark::State& state)
{
    Calls(state, "progress", "progress");
}
BENCHMARK(BM_HostToMovieAndBackInRunner)->Unit(benchmark::kMicrosecond);

// Processor time of this process so far, in milliseconds.
double OwnCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Processor time of another process so far, in milliseconds (0 when it cannot be read).
double ProcessCpuMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return 0;
    // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) * 1e3 /
           double(sysconf(_SC_CLK_TCK));
}

void AnimationInRunner(benchmark::State& state, const char* movie)
{
    Folder folder(movie);
    QWidget area;
    area.resize(560, 371);
    area.show();
    for (auto _ : state) {
        std::unique_ptr<RemoteGame> game = NewGame(area);
        game->load(folder.request());
        game->show();
        QTest::qWait(500); // past the start
        const int frames = game->framesShown();
        const double hostCpu = OwnCpuMs();
        const double runnerCpu = ProcessCpuMs(game->runnerPid());
        QTest::qWait(kAnimationMs);
        state.counters["fps"] = (game->framesShown() - frames) * 1000.0 / kAnimationMs;
        state.counters["host_cpu_pct"] = (OwnCpuMs() - hostCpu) * 100.0 / kAnimationMs;
        state.counters["runner_cpu_pct"] =
            (ProcessCpuMs(game->runnerPid()) - runnerCpu) * 100.0 / kAnimationMs;
    }
}
void BM_AnimationInRunner(benchmark::State& state)
{
    AnimationInRunner(state, kAnimation);
}
BENCHMARK(BM_AnimationInRunner)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BusyAnimationInRunner(benchmark::State& state)
{
    AnimationInRunner(state, kBusyAnimation);
}
BENCHMARK(BM_BusyAnimationInRunner)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same movie in a player of this process, as games played before they had runners.
void AnimationInProcess(benchmark::State& state, const char* movie)
{
    Folder folder(movie);
    QWidget area;
    area.resize(560, 371);
    area.show();
    for (auto _ : state) {
        MoviePlayer player(&area);
        player.setGeometry(0, 0, 560, 371);
        player.setMovie(folder.dir.filePath("Bench.swf"));
        player.show();
        int frames = 0;
        QObject::connect(player.quickWindow(), &QQuickWindow::afterRendering, &player,
                         [&frames] { ++frames; });
        QTest::qWait(500);
        const int before = frames;
        const double cpu = OwnCpuMs();
        QTest::qWait(kAnimationMs);
        state.counters["fps"] = (frames - before) * 1000.0 / kAnimationMs;
        state.counters["host_cpu_pct"] = (OwnCpuMs() - cpu) * 100.0 / kAnimationMs;
    }
}
void BM_AnimationInProcess(benchmark::State& state)
{
    AnimationInProcess(state, kAnimation);
}
BENCHMARK(BM_AnimationInProcess)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BusyAnimationInProcess(benchmark::State& state)
{
    AnimationInProcess(state, kBusyAnimation);
}
BENCHMARK(BM_BusyAnimationInProcess)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
