// The plugin games Memory Grid and Mirror Shapes as the program runs them: each game's staged
// folder (GameSettings.ini, its library, its synthesised sounds) in a program folder, its game
// area made by CreateGameArea and driven with the host's messages through the real framework
// object, which answers from the game's settings, plays its sounds and forwards its progress,
// debug lines and end. The game's test hook ([test] solver=1, tempo=1) tells the right keys.

#include "app/message_presenter.h"
#include "app/resources.h"
#include "app/settings.h"
#include "hosting/game_key.h"
#include "hosting/game_window.h"
#include "hosting/program_core.h"
#include "movie/movie_player.h"
#include "platform/game_plugin.h"
#include "skin/cskin.h"
#include "skin/screen_info.h"
#include "sound/sound_collection.h"
#include "support/fixed_clock.h"
#include "support/program_folder.h"
#include "support/recording_game.h"
#include "support/recording_sound_device.h"
#include "support/scripted_presenter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <trellis/controls/zor_button.h>
#include <trellis/game_area.h>

namespace {

struct GameCase {
    const char* id;
    int topLevel;
    const char* statusLine; // the English line of GameSettings.ini shown over the board at start
};

void PrintTo(const GameCase& game, std::ostream* out)
{
    *out << game.id;
}

// How the player plays: the solver's keys, or keys that are always wrong.
enum class Play { Right, Wrong };

class PluginGamesTest : public ::testing::TestWithParam<GameCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const QString id = QString::fromLatin1(GetParam().id);
        folder.copyFromStage(id);
        folder.copyFromStage(QStringLiteral("Categories"));
        folder.copyFromStage(QStringLiteral("skins"));
        QFile settings(folder.filePath(id + QStringLiteral("/GameSettings.ini")));
        ASSERT_TRUE(settings.open(QIODevice::Append));
        settings.write("\n[test]\nsolver=1\ntempo=1\n");
        settings.close();

        CreateEmptyDatabase(folder.filePath(QStringLiteral("Trellis.db")));
        core.openData(std::make_unique<Database>(folder.filePath(QStringLiteral("Trellis.db"))),
                      folder.path(), QStringLiteral("EN"), presenter, clock, &device);
        core.loadCatalogue();
        selection.setCurrentGame(core.Games->GameByID(id));
        ASSERT_TRUE(selection.CurrentGame()) << "the staged game folder did not load";
        appSettings.Language = QStringLiteral("EN");

        skin = std::make_unique<CSkin>(folder.filePath(QStringLiteral("skins")), screen);
        skin->SetName(QStringLiteral("Meadow"));
        programSounds.setPath(folder.path());
        core.makeFramework(
            appSettings, resources, programSounds, [this] { return skin.get(); }, screen);
        core.Framework->setRunningGame(&running);
        core.Framework->setWindow(&window);

        host.resize(628, 601);
        const LoadedGameArea loaded = CreateGameArea(selection.CurrentGame()->path(), id,
                                                     id + QStringLiteral(".GameArea"), &host);
        game = loaded.widget;
        area = loaded.area;
        ASSERT_TRUE(game && area);
        game->setGeometry(host.rect());
        game->setProperty("CogwellFrameWork", QVariant::fromValue<QObject*>(core.Framework.get()));
    }

    void TearDown() override
    {
        if (area)
            area->Message(QStringLiteral("unload"), 0, 0);
        delete game.data();
    }

    // The solver's next hint that nobody has acted on yet ("solver <id>: press <key>", the key
    // named as xdotool names it), pressed: the message the window sends for that key; nothing
    // when there is no hint.
    std::optional<GameKey> announcedKey()
    {
        static const QHash<QString, std::pair<Qt::Key, QString>> named{
            {QStringLiteral("space"), {Qt::Key_Space, QStringLiteral(" ")}},
            {QStringLiteral("Left"), {Qt::Key_Left, {}}},
            {QStringLiteral("Right"), {Qt::Key_Right, {}}},
            {QStringLiteral("Up"), {Qt::Key_Up, {}}},
            {QStringLiteral("Down"), {Qt::Key_Down, {}}}};
        const QString prefix =
            QStringLiteral("solver %1: press ").arg(QString::fromLatin1(GetParam().id));
        while (m_read < window.lines.size()) {
            const QString line = window.lines.at(m_read++);
            if (!line.startsWith(prefix))
                continue;
            const QString key = line.mid(prefix.size());
            if (named.contains(key)) {
                const auto& [code, text] = named.value(key);
                return gameKeyOf(QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier, text));
            }
            EXPECT_EQ(key.size(), 1) << line.toStdString();
            if (key.isEmpty())
                return std::nullopt;
            return gameKeyOf(QKeyEvent(QEvent::KeyPress, key.at(0).toUpper().unicode(),
                                       Qt::NoModifier, key)); // Qt::Key_1 "1", Qt::Key_S "s"
        }
        return std::nullopt;
    }

    void press(const GameKey& key) { area->Message(key.command, key.info, 0); }

    // A wrong answer instead of the solver's right one (level 1: the 3 x 3 grid's number keys,
    // s and m).
    static GameKey wrongKey(const GameKey& right)
    {
        if (right.command != QLatin1String("keypress"))
            return right;
        const int code = right.info.toInt();
        int wrong = code;
        if (code == 's')
            wrong = 'm';
        else if (code == 'm')
            wrong = 's';
        else if (code == '9')
            wrong = '1';
        else if (code >= '1' && code < '9')
            wrong = code + 1;
        return {right.command, wrong};
    }

    // Plays a whole game at level; screenshots of its first and of its fourth move are kept in
    // shots.
    // Returns the points the game answers to "score" once it has ended itself.
    int playGame(int level, Play play, QList<QImage>* shots = nullptr)
    {
        area->Message(QStringLiteral("start"), level, QStringLiteral("EN"));
        int moves = 0;
        const bool ended = runUntil(
            [&] {
                for (auto key = announcedKey(); key; key = announcedKey()) {
                    if ((++moves == 1 || moves == 4) && shots)
                        shots->append(game->grab().toImage()); // before the answer
                    press(play == Play::Wrong ? wrongKey(*key) : *key);
                }
                return running.endings > 0;
            },
            60000);
        EXPECT_TRUE(ended) << "the game did not end itself";
        return area->Message(QStringLiteral("score"), 0, 0).toInt();
    }

    // Runs the event loop until done() holds, at most timeoutMs: the games' timers are
    // served as they fall due (no fixed sleeps), a heartbeat wakes the loop when none is due.
    template <typename Done> static bool runUntil(Done done, int timeoutMs)
    {
        QTimer heartbeat;
        heartbeat.start(50);
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > timeoutMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        return true;
    }

    // Every sound the game asked for is one of its own synthesised files.
    void expectOwnSoundsPlayed()
    {
        const QStringList asked = device.loadAttempts();
        EXPECT_FALSE(asked.isEmpty());
        for (const QString& file : asked) {
            EXPECT_TRUE(QFileInfo(file).absolutePath().startsWith(selection.CurrentGame()->path()))
                << file.toStdString();
            EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        }
    }

    ProgramFolder folder;
    ScriptedPresenter presenter;
    FixedClock clock;
    RecordingSoundDevice device;
    FixedScreenInfo screen;
    AppSettings appSettings;
    CResource resources;
    colSound programSounds{nullptr};
    std::unique_ptr<CSkin> skin;
    ProgramCore core;
    Selection& selection = core.selection;
    RecordingGame running;
    DebugListWindow window;
    QWidget host;
    QPointer<QWidget> game;
    GameArea* area = nullptr;
    qsizetype m_read = 0;
};

// A good player finishes every level with points where the end of game's bonuses and awards
// make sense; the game reports its progress up to 100 and ends itself once.
TEST_P(PluginGamesTest, TheSolverFinishesEveryLevelWithPointsInTheAwardRange)
{
    for (int level = 1; level <= GetParam().topLevel; ++level) {
        SCOPED_TRACE(level);
        running = RecordingGame();
        QList<QImage> shots;
        const int points = playGame(level, Play::Right, &shots);
        qInfo("%s level %d: %d points", GetParam().id, level, points);
        EXPECT_GE(points, 100) << "a perfect game should earn an award even without time bonus";
        EXPECT_LE(points, 150);
        EXPECT_EQ(running.endings, 1);
        EXPECT_TRUE(running.endedCompleted);
        ASSERT_FALSE(running.progress.isEmpty());
        EXPECT_EQ(running.progress.first(), 0);
        EXPECT_EQ(running.progress.last(), 100);
        EXPECT_TRUE(std::is_sorted(running.progress.begin(), running.progress.end()));
        ASSERT_EQ(shots.size(), 2);
        EXPECT_NE(shots.first(), shots.last()); // the game's picture follows the play
        const QString folder = qEnvironmentVariable("TRELLIS_GAME_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            const QString name = QStringLiteral("%1-level%2").arg(GetParam().id).arg(level);
            shots.first().save(QDir(folder).filePath(name + QStringLiteral("-first.png")));
            shots.last().save(QDir(folder).filePath(name + QStringLiteral(".png")));
        }
    }
    expectOwnSoundsPlayed();
}

// Wrong answers all the way earn far fewer points than an award needs: the points follow the
// play, not the clock.
TEST_P(PluginGamesTest, WrongAnswersAllTheWayScoreFarBelowAnAward)
{
    const int points = playGame(1, Play::Wrong);
    EXPECT_EQ(running.endings, 1);
    EXPECT_LT(points, 40);
}

// While paused the game stands still: no progress, no new move; it goes on after "unpause".
TEST_P(PluginGamesTest, APausedGameStandsStillAndGoesOnAfterUnpause)
{
    area->Message(QStringLiteral("start"), 1, QStringLiteral("EN")); // the first round begins
    area->Message(QStringLiteral("pause"), 0, 0);
    const QList<int> progress = running.progress;
    const QStringList lines = window.lines;
    // At this tempo the games step at most every 40 ms, and within 12 steps a running game
    // reports progress or announces a move. A timer of the test's own that fires 12 times, every
    // 50 ms, fires each time after a running game's step: Qt serves timers that are due in the
    // order they fall due, so however slow the machine a game whose timers ran on would have
    // moved by then.
    QTimer outlast;
    outlast.setTimerType(Qt::PreciseTimer);
    int fired = 0;
    QObject::connect(&outlast, &QTimer::timeout, [&] { ++fired; });
    outlast.start(50);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fired >= 12; }, 60000));
    outlast.stop();
    EXPECT_EQ(running.progress, progress);
    EXPECT_EQ(window.lines, lines);
    area->Message(QStringLiteral("unpause"), 0, 0);
    // Any answer now moves the game on again.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (auto key = announcedKey(); key; key = announcedKey())
                press(*key);
            return running.progress.size() > progress.size();
        },
        10000));
}

// The game's texts come from the player's language in its settings file: the line over the
// board (Memory Grid's "Watch", Mirror Shapes' question) changes with the file. Play begins at
// "start", with no card to dismiss: the first round is under way at once.
TEST_P(PluginGamesTest, TheGameTakesItsTextsFromItsSettingsAndBeginsAtStart)
{
    const QString path = folder.filePath(
        QStringLiteral("%1/GameSettings.ini").arg(QString::fromLatin1(GetParam().id)));
    const QByteArray line = GetParam().statusLine;
    const QRect band(0, 78, host.width(), 34); // between the heading and the board
    const auto statusBand = [&] {
        area->Message(QStringLiteral("start"), 1, QStringLiteral("EN"));
        return game->grab().toImage().copy(band);
    };
    const QImage english = statusBand();
    // Without any key, the first round runs until it waits for the player's first move.
    std::optional<GameKey> firstMove;
    ASSERT_TRUE(runUntil([&] { return (firstMove = announcedKey()).has_value(); }, 10000));
    EXPECT_FALSE(firstMove->command == QLatin1String("keypress") && firstMove->info.toInt() == ' ')
        << "a card asks to be dismissed first";

    QFile settings(path);
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    QByteArray text = settings.readAll();
    settings.close();
    ASSERT_TRUE(text.contains("\n" + line)) << line.toStdString();
    text.replace("\n" + line, "\n" + line.left(line.indexOf('=') + 1) + "Los geht's");
    folder.write(path.mid(folder.path().size()), text);
    EXPECT_NE(statusBand(), english);
}

// The game's instructions movie, staged as Instructions/<ID>.qml, plays.
TEST_P(PluginGamesTest, TheInstructionsMoviePlays)
{
    const QString id = QString::fromLatin1(GetParam().id);
    folder.copyFromStage(QStringLiteral("Instructions/%1.qml").arg(id));
    MoviePlayer player;
    player.resize(628, 601);
    player.setMovie(folder.filePath(QStringLiteral("Instructions/%1.swf").arg(id)));
    ASSERT_TRUE(player.isLoaded());
    const QImage picture = player.grab().toImage();
    EXPECT_NE(picture.pixelColor(20, 20), picture.pixelColor(300, 300)); // something is drawn
    const QString shots = qEnvironmentVariable("TRELLIS_GAME_SCREENSHOTS");
    if (!shots.isEmpty())
        picture.save(QDir(shots).filePath(id + QStringLiteral("-instructions.png")));
}

INSTANTIATE_TEST_SUITE_P(
    Games, PluginGamesTest,
    ::testing::Values(GameCase{"memorygrid", 5, "Watch=Watch closely..."},
                      GameCase{"mirrorshapes", 5, "Question=The same shape, or its mirror image?"}),
    [](const auto& info) { return std::string(info.param.id); });

} // namespace
