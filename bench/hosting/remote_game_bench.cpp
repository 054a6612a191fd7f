// A game in its runner process as the host sees it: "Play" to the first frame shown, with a
// runner prepared ahead of time (as the ready screen does) and from cold, and one host call
// round trip to the movie in the runner, alone and with a call back to the host inside it.
// Targets: 150 ms or less to the first frame with a prepared runner, 1 ms or less per call.
#include "hosting/flash_request.h"
#include "hosting/remote_game.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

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

struct Folder {
    QTemporaryDir dir;
    Folder()
    {
        QFile file(dir.filePath("Bench.qml"));
        file.open(QIODevice::WriteOnly);
        file.write(kMovie);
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
