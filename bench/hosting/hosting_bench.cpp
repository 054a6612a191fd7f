// One call each way between the host and a playing movie, through the whole channel: the
// request written and read as XML, the movie's function run, the answer written and read back.
// Target: 1 ms or less per round trip.
#include "movie/flash_request.h"
#include "movie/movie_player.h"

#include <QApplication>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A game as small as the channel allows: it answers "score" and reports its progress.
const char* const kMovie = R"(
import QtQuick
Rectangle {
    color: "white"
    function progress(percent) { return ExternalInterface.call("progress", String(percent), ""); }
    Component.onCompleted: ExternalInterface.addCallback("Message", function (cmd, info1, info2) {
        return cmd === "score" ? 150 : cmd + info1 + info2;
    })
}
)";

struct Movie {
    QTemporaryDir folder;
    MoviePlayer player;

    Movie()
    {
        QFile file(folder.filePath("Bench.qml"));
        file.open(QIODevice::WriteOnly);
        file.write(kMovie);
        file.close();
        player.resize(560, 371);
        // The host's side of a game's call: read the request, answer it as text.
        QObject::connect(&player, &MoviePlayer::FlashCall, &player, [this](const QString& xml) {
            const FlashRequest request = DecodeFlashRequest(xml);
            player.SetReturnValue(EncodeFlashReply(request.command + request.info1));
        });
        player.setMovie(folder.filePath("Bench.swf"));
    }
};

void BM_HostToMovie(benchmark::State& state)
{
    Movie movie;
    for (auto _ : state) {
        const QString reply =
            StripNumberTags(movie.player.CallFunction(MessageRequest("score", "0", "0")));
        if (reply != QLatin1String("150"))
            state.SkipWithError("the movie did not answer");
        benchmark::DoNotOptimize(reply);
    }
}
BENCHMARK(BM_HostToMovie)->Unit(benchmark::kMicrosecond);

void BM_MovieToHost(benchmark::State& state)
{
    Movie movie;
    QQuickItem* root = movie.player.rootObject();
    int percent = 0;
    for (auto _ : state) {
        QVariant reply;
        QMetaObject::invokeMethod(root, "progress", Q_RETURN_ARG(QVariant, reply),
                                  Q_ARG(QVariant, percent++ % 100));
        if (!reply.toString().startsWith(QLatin1String("progress")))
            state.SkipWithError("the host's answer did not arrive");
        benchmark::DoNotOptimize(reply);
    }
}
BENCHMARK(BM_MovieToHost)->Unit(benchmark::kMicrosecond);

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
