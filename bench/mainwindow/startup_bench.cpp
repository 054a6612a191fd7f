// Start-up to the main window on a full program folder (50 games, 8 players, 200,000 results),
// beside the floor of any skinned program: a window that decodes the same default skin. On the
// same folder: switching language and skin from the settings screen (the window built again),
// and resizing the window.
//
// The splash's minimum time is left out through the clock: the benchmark's clock reports the
// minimum time as passed whenever the main window asks, so the window shows as soon as it is
// ready. The time until the splash is on screen is reported as the counter splash_ms.
//
//   startup_bench                   runs the benchmarks
//   startup_bench --prepare <dir>   writes that program folder to <dir> (for peak_memory.sh)
//   startup_bench --floor           the floor as a program of its own: decodes the skin, shows
//                                   its window and waits (to time a process from its start)
#include "data/database.h"
#include "mainwindow/frm_cogwell.h"
#include "mainwindow/startup.h"
#include "screens/settings_dialog.h"
#include "skin/picture.h"
#include "skin/screen_info.h"
#include "support/after_splash_clock.h"
#include "support/program_folder.h"
#include "support/quiet_presenter.h"
#include "support/recording_plain_box.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <iostream>

namespace {

void copyTree(const QString& from, const QString& to)
{
    QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), from, to});
}

// The staged program folder with 50 games, 8 players and 200,000 results.
void prepareFolder(const QString& dir)
{
    const QString stage = ProgramFolder::stageDir() + QLatin1Char('/');
    QDir().mkpath(dir);
    for (const QString& entry : QDir(stage).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        copyTree(stage + entry, dir + QLatin1Char('/') + entry);
    const char* categories[] = {"Core", "Workout", "Fun"};
    for (int i = 0; i < 50; ++i) {
        const QString folder = dir + QStringLiteral("/game%1").arg(i, 2, 10, QLatin1Char('0'));
        QDir().mkpath(folder);
        QFile ini(folder + QStringLiteral("/GameSettings.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write(QStringLiteral("[config]\r\ncomponent=Game%1.swf\r\nname=Game %1\r\n"
                                 "timelimit=60\r\norder=%1\r\ncategory=%2\r\nlevels=5\r\n"
                                 "Reward=1,3,5,8,12\r\n[EN]\r\nName=Game %1\r\n")
                      .arg(i)
                      .arg(QString::fromLatin1(categories[i % 3]))
                      .toUtf8());
    }
    Database db(dir + QStringLiteral("/Trellis.db"));
    Database::Transaction transaction(db);
    for (int p = 1; p <= 8; ++p)
        db.Execute(QStringLiteral("insert into Player (PlayerName) values (?)"),
                   {QStringLiteral("Player %1").arg(p)});
    const QString insert = QStringLiteral(
        "insert into GamePlayed (GamePlayedPlayer, GamePlayedGame, GamePlayedTimestamp, "
        "GamePlayedScore, GamePlayedPoints, GamePlayedTime, GamePlayedMode, GamePlayedLevel, "
        "GamePlayedAward, GamePlayedUploaded) values (?,?,?,?,?,?,?,?,0,0)");
    const QDateTime start(QDate(2025, 12, 1), QTime(8, 0));
    for (int i = 0; i < 200000; ++i) {
        const QString stamp = start.addSecs(qint64(i) * 157).toString("yyyy-MM-dd HH:mm:ss.zzz");
        db.Execute(insert, {1 + i % 8, 1 + (i / 8) % 50, stamp, (i * 37) % 101, (i * 53) % 300,
                            (i * 7) % 120, i % 3 == 0 ? 1 : 3, 1 + i % 5});
    }
    transaction.commit();
}

// Made once per run, on first use.
const QString& folder()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        prepareFolder(dir.path());
        return dir.path();
    }();
    return path;
}

void BM_StartToMainWindow(benchmark::State& state)
{
    const QString programFolder = folder();
    QuietPresenter presenter(true); // a start-up error is printed
    RecordingPlainBox box;
    FixedScreenInfo screen({1280, 1024}); // the offscreen platform has a small screen
    QTemporaryDir instances;
    double splashMs = 0;
    for (auto _ : state) {
        QElapsedTimer since;
        since.start();
        const AfterSplashClock clock(QDateTime{}); // the real time
        auto startup = std::make_unique<Startup>(programFolder, presenter, box, clock, screen);
        startup->setInstanceFolder(instances.path());
        if (!startup->run()) {
            state.SkipWithError("start-up failed");
            break;
        }
        QCoreApplication::processEvents();
        // From the start until the splash was shown.
        splashMs += (since.nsecsElapsed() - clock.firstRead().nsecsElapsed()) / 1e6;
        state.PauseTiming();
        startup.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["splash_ms"] = splashMs / static_cast<double>(state.iterations());
}

// A started program on the main menu of its first player, for what a person does after start-up.
struct StartedProgram {
    QuietPresenter presenter{true};
    RecordingPlainBox box;
    FixedScreenInfo screen{QSize(1280, 1024)};
    QTemporaryDir instances;
    AfterSplashClock clock{QDateTime{}}; // the real time
    std::unique_ptr<Startup> startup;

    bool start()
    {
        startup = std::make_unique<Startup>(folder(), presenter, box, clock, screen);
        startup->setInstanceFolder(instances.path());
        if (!startup->run())
            return false;
        startup->state().selection.setCurrentPlayer(*startup->state().Players->begin());
        startup->mainWindow()->DoCommand(0, QStringLiteral("MainMenu"));
        QCoreApplication::processEvents();
        return true;
    }
};

// The settings screen's OK with another language and skin, until the window built again has
// shown itself; each round switches to French and the evening skin or back.
void BM_SwitchLanguageAndSkin(benchmark::State& state)
{
    StartedProgram program;
    if (!program.start()) {
        state.SkipWithError("start-up failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // From whichever the folder's settings hold (an earlier run may have left French).
        const bool french = program.startup->state().settings.Language != QLatin1String("FR");
        QPointer<frmCogwell> before = program.startup->mainWindow();
        before->DoCommand(0, QStringLiteral("settings"));
        auto* dialog = before->findChild<SettingsDialog*>();
        if (!dialog) {
            state.SkipWithError("no settings screen");
            return;
        }
        dialog->languageBox()->setCurrentIndex(
            dialog->languageBox()->findData(QLatin1String(french ? "FR" : "EN")));
        const auto skins = dialog->skinList()->findItems(
            QLatin1String(french ? "Evening" : "Meadow"), Qt::MatchExactly);
        dialog->skinList()->setCurrentItem(skins.value(0));
        state.ResumeTiming();
        dialog->accept();
        while (before || !program.startup->mainWindow()->isVisible())
            QCoreApplication::processEvents();
        QCoreApplication::processEvents(); // the new window's first paint
    }
}

// A resize of the main window and its paint: the skin's picture around the layout is made
// again for the new size. Each round goes between two sizes larger than the layout.
void BM_ResizeWindow(benchmark::State& state)
{
    StartedProgram program;
    if (!program.start()) {
        state.SkipWithError("start-up failed");
        return;
    }
    frmCogwell* window = program.startup->mainWindow();
    const QSize layout = window->minimumSize();
    bool larger = false;
    for (auto _ : state) {
        larger = !larger;
        window->resize(layout + (larger ? QSize(300, 200) : QSize(120, 80)));
        window->repaint();
    }
}

// The floor: a window that decodes every picture of the default skin and shows itself.
void showFloorWindow(QWidget& window)
{
    const QString skin = ProgramFolder::stageDir() + QStringLiteral("/skins/Meadow");
    qint64 pixels = 0;
    QDirIterator it(skin, QDir::Files);
    while (it.hasNext()) {
        const QString file = it.next();
        if (file.endsWith(QStringLiteral(".ini"), Qt::CaseInsensitive))
            continue;
        pixels += LoadPictureFile(file).sizeInBytes();
    }
    benchmark::DoNotOptimize(pixels);
    window.setWindowTitle(QStringLiteral("floor"));
    window.resize(960, 700);
    window.show();
    QCoreApplication::processEvents();
}

void BM_FloorWindowDecodingTheSkin(benchmark::State& state)
{
    for (auto _ : state) {
        QWidget window;
        showFloorWindow(window);
    }
}

BENCHMARK(BM_FloorWindowDecodingTheSkin)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StartToMainWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SwitchLanguageAndSkin)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ResizeWindow)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--prepare") {
        prepareFolder(QString::fromLocal8Bit(argv[2]));
        std::cout << "prepared " << argv[2] << '\n';
        return 0;
    }
    if (argc == 2 && QByteArray(argv[1]) == "--floor") {
        QWidget window;
        showFloorWindow(window);
        return QApplication::exec();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
