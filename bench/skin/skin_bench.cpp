// Speed of the skin code on the staged default skin (or the skin folder given as the first
// argument): drawing one alpha frame, decoding every picture of the skin, building every
// button set once the pictures are decoded.
#include "skin/anim_button.h"
#include "skin/colbutton.h"
#include "skin/cskin.h"
#include "skin/frame_set.h"
#include "skin/picture_cache.h"
#include "skin/screen_info.h"
#include "support/program_folder.h"
#include "support/recording_plain_box.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// This is set once in main before any benchmark runs, and every benchmark reads it.
QString g_skinFolder;

// The skin is opened from the parent of the folder and named by its last component. For example,
// ".../skins/Meadow" gives the path ".../skins" and the name "Meadow". If SetName throws, the
// benchmark is marked skipped and null comes back, so the caller returns before its timed loop.
std::unique_ptr<CSkin> openSkin(const ScreenInfo& screen, benchmark::State& state)
{
    const QFileInfo folder(g_skinFolder);
    auto skin = std::make_unique<CSkin>(folder.absolutePath(), screen);
    try {
        skin->SetName(folder.fileName());
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return nullptr;
    }
    return skin;
}

void BM_DrawAlphaFrame(benchmark::State& state)
{
    FrameSet frames;
    LoadFrameSet(frames, g_skinFolder, QStringLiteral("Button244"));
    // The set must have at least 4 frames, each exactly 244 x 44.
    if (frames.Count() < 4 || frames.FrameSize() != QSize(244, 44)) {
        state.SkipWithError("Button244 frame set of 244 x 44 pictures missing");
        return;
    }
    // The background is larger than the button placed at (8, 8), whose 244 x 44 area fits inside
    // 260 x 60.
    QImage background(260, 60, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&background);
        painter.fillRect(background.rect(), QLinearGradient(0, 0, 0, 60));
    }
    AnimButton button;
    button.setGeometry(8, 8, 244, 44);
    button.SetPics(frames);
    button.SetUseAlphaBlend(true);
    button.SetCaption(QStringLiteral("Play game"));
    button.GetBackground(background);
    // Only Draw is timed. DoNotOptimize on the surface's pixels keeps the drawn result in use.
    for (auto _ : state) {
        button.Draw();
        benchmark::DoNotOptimize(button.Surface().constBits());
    }
    // This is checked after the loop: if the button no longer reports alpha blending, the timing
    // did not cover the alpha path, so the result is marked skipped.
    if (!button.UseAlphaBlend())
        state.SkipWithError("frames have no alpha channel");
}
BENCHMARK(BM_DrawAlphaFrame)->Unit(benchmark::kMicrosecond);

void BM_DecodeWholeSkin(benchmark::State& state)
{
    const QStringList files =
        QDir(g_skinFolder)
            .entryList({QStringLiteral("*.tif"), QStringLiteral("*.gif"), QStringLiteral("*.jpg")},
                       QDir::Files);
    if (files.isEmpty()) {
        state.SkipWithError("no pictures in the skin folder");
        return;
    }
    for (auto _ : state) {
        // A new cache each iteration means no iteration can reuse pictures an earlier one loaded.
        PictureCache cache;
        for (const QString& file : files)
            benchmark::DoNotOptimize(cache.Load(g_skinFolder + QLatin1Char('/') + file));
    }
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_DecodeWholeSkin)->Unit(benchmark::kMillisecond);

void BM_BuildEveryButtonSet(benchmark::State& state)
{
    // A fixed screen size keeps the layout the same on every machine.
    const FixedScreenInfo screen({1280, 1024});
    const std::unique_ptr<CSkin> skin = openSkin(screen, state);
    if (!skin)
        return;
    QList<ButtonCategory> categories;
    // This makes 3 categories of 9 games each, 27 in all, with ids such as "CoreGame1" and
    // captions such as "Game 1".
    for (const char* name : {"Core", "Workout", "Fun"}) {
        ButtonCategory category{QLatin1String(name), {}};
        for (int i = 1; i <= 9; ++i)
            category.games.append({QStringLiteral("%1Game%2").arg(QLatin1String(name)).arg(i),
                                   QStringLiteral("Game %1").arg(i)});
        categories.append(category);
    }
    // The box collects the messages the button sets show; they are checked once the timing ends.
    RecordingPlainBox box;
    int buttons = 0;
    // Each call builds a new window and new pools. The three general sections go into one pool
    // pair, and the categories go into the other.
    const auto buildAll = [&] {
        QWidget window;
        window.resize(1024, 768);
        ButtonPool general(&window);
        FrameSetPool generalFrames;
        ButtonPool games(&window);
        FrameSetPool gameFrames;
        colButton set(box, QStringLiteral("Trellis"));
        for (const char* section : {"MainMenu", "Categories", "CommonOptions"})
            set.BuildFromIni(*skin, QLatin1String(section), &window, general, generalFrames,
                             skin->Folder());
        for (const ButtonCategory& category : categories)
            set.BuildFromIni(*skin, category.name, &window, games, gameFrames, skin->Folder(),
                             &category);
        // The count is read before Terminate.
        buttons = set.Count();
        set.Terminate();
    };
    // This call happens before the loop, so the decoding is not part of the timing.
    buildAll(); // decodes the pictures once
    for (auto _ : state)
        buildAll();
    state.counters["buttons"] = buttons;
    // Only the first message shown is reported.
    if (!box.shown.isEmpty())
        state.SkipWithError(box.shown.first().toUtf8().constData());
}
BENCHMARK(BM_BuildEveryButtonSet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // An offscreen platform lets the benchmarks run without a display; a platform the user has
    // already set, with a non-empty value, is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // benchmark::Initialize removes the flags it recognises from argc and argv, so afterwards
    // argv[1] is the first remaining argument.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_skinFolder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                            : ProgramFolder::stageDir() + QStringLiteral("/skins/Meadow");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
