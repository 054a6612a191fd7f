// Games played in the real main window through its own lifecycle: a scripted QML game movie
// (movies/scripted_game.qml) in the game folders of the fixture, a settable clock, scripted
// answers to the questions and a score dialog closed at once, as a person clicking OK would.

#include "data/game_played.h"
#include "data/player_game.h"
#include "data/workout.h"
#include "hosting/framework.h"
#include "hosting/game_lifecycle.h"
#include "hosting/game_screens.h"
#include "hosting/remote_game.h"
#include "main_window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>

namespace {

// The person reading the score dialog: every score shown is kept, and the dialog is closed.
class ClosingScoreDisplay final : public ScoreDisplay {
public:
    void ShowScore(QWidget*, const GameScore& score) override { shown.append(score); }
    QList<GameScore> shown;
};

constexpr int kKeyG = 71;

bool Looping(const RecordingSoundDevice& device, const char* name)
{
    const RecordingSoundDevice::State* state = device.state(QString::fromLatin1(name));
    return state && state->playing && state->looping;
}

int Plays(const RecordingSoundDevice& device, const char* name)
{
    const RecordingSoundDevice::State* state = device.state(QString::fromLatin1(name));
    return state ? state->plays : 0;
}

class GameLifecycleTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        recordGameHost = false;
        for (const char* game : {"sums", "words", "shapes", "dots", "bubbles"})
            script(QString::fromLatin1(game), QStringLiteral("80"), QStringLiteral("33"));
    }

    // The game's movie and its script: the points it ends with on G, its answer to "score".
    void script(const QString& game, const QString& points, const QString& score)
    {
        QFile movie(QStringLiteral(TRELLIS_TEST_MOVIES "/scripted_game.qml"));
        ASSERT_TRUE(movie.open(QIODevice::ReadOnly));
        QString name = game;
        name[0] = name[0].toUpper();
        folder.write(game + QLatin1Char('/') + name + QStringLiteral(".qml"), movie.readAll());
        QFile ini(folder.path() + QLatin1Char('/') + game + QStringLiteral("/GameSettings.ini"));
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write(QStringLiteral("[script]\nendkey=%1\npoints=%2\nscore=%3\n")
                      .arg(kKeyG)
                      .arg(points, score)
                      .toUtf8());
    }

    bool startWindow()
    {
        if (!start())
            return false;
        lifecycle()->setScoreDisplay(scores);
        return true;
    }

    GameLifecycle* lifecycle() const { return window()->gameLifecycle(); }
    void command(const QString& id) { window()->DoCommand(0, id); }

    void play(int listMode, const QString& gameId)
    {
        window()->SetGameMode(listMode);
        command(gameId);
        command(QStringLiteral("play game"));
    }

    // The game's own end: a key that makes it send "gameover", then the queued end.
    void endByKey()
    {
        // A key goes where the keyboard focus is (the game's movie once it has started).
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window(), Qt::Key_G);
        const bool ended = QTest::qWaitFor([this] {
            return !lifecycle()->InGameOver() &&
                   window()->GameMode() != frmCogwell::PracticePlaying &&
                   window()->GameMode() != frmCogwell::DailyPlaying;
        });
        ASSERT_TRUE(ended) << gameLines().join(QLatin1Char(',')).toStdString();
    }

    QStringList gameLines() const
    {
        QStringList lines;
        for (int i = 0; i < window()->debugList()->count(); ++i) {
            const QString line = window()->debugList()->item(i)->text();
            if (line.startsWith(QStringLiteral("game: ")))
                lines.append(line.mid(6));
        }
        return lines;
    }

    ClosingScoreDisplay scores;
};

TEST_F(GameLifecycleTest, PracticeGamePlayedToItsScoreIsStoredAndShownAgainOnItsReadyScreen)
{
    ASSERT_TRUE(startWindow());
    colPlayer::Ptr player = choosePlayer();
    play(frmCogwell::PracticeList, QStringLiteral("Shapes"));
    ASSERT_EQ(window()->GameMode(), frmCogwell::PracticePlaying);
    EXPECT_EQ(gameLines(), (QStringList{"init 0 0", "start 1 EN"}));
    EXPECT_TRUE(lifecycle()->ClockRunning());
    EXPECT_TRUE(Looping(*recorder, "hum"));

    clock.advanceSeconds(15); // 45 of 60 seconds left
    ASSERT_NO_FATAL_FAILURE(endByKey());

    ASSERT_EQ(scores.shown.size(), 1);
    const GameScore& score = scores.shown.first();
    EXPECT_EQ(score.points, 80);
    EXPECT_EQ(score.timeLeft, 45);
    EXPECT_EQ(score.timeBonus, 60);
    EXPECT_EQ(score.levelBonus, 0);
    EXPECT_EQ(score.total, 140);
    EXPECT_TRUE(score.award);
    EXPECT_EQ(window()->GameMode(), frmCogwell::PracticeReady);
    EXPECT_FALSE(lifecycle()->ClockRunning());
    EXPECT_FALSE(Looping(*recorder, "hum"));
    EXPECT_TRUE(gameLines().contains(QStringLiteral("unload 0 0")));

    colGamePlayed& results = player->GamesPlayed(0, true);
    ASSERT_EQ(results.Count(), 1);
    const colGamePlayed::Ptr row = results.Item(1);
    EXPECT_EQ(row->Points, 140);
    EXPECT_EQ(row->Score, 80);
    EXPECT_EQ(row->Time, 45);
    EXPECT_EQ(row->Mode, 3);
    EXPECT_EQ(row->Award, 0); // practice earns nothing
}

TEST_F(GameLifecycleTest, GameOverPointsRoundHalvesToEvenAndMissingPointsAskForTheScore)
{
    struct Case {
        const char* points;
        int expected;
    };
    const QList<Case> cases = {{"12.5", 12}, {"13.5", 14}, {"", 33}, {"many", 33}};
    ASSERT_TRUE(startWindow());
    choosePlayer();
    for (const Case& c : cases) {
        scores.shown.clear();
        window()->SetGameMode(frmCogwell::PracticeList);
        command(QStringLiteral("Shapes"));
        state().Framework->SaveSetting(QStringLiteral("script"), QStringLiteral("points"),
                                       QString::fromLatin1(c.points));
        command(QStringLiteral("play game"));
        ASSERT_NO_FATAL_FAILURE(endByKey());
        ASSERT_EQ(scores.shown.size(), 1) << c.points;
        EXPECT_EQ(scores.shown.first().points, c.expected) << c.points;
    }
}

TEST_F(GameLifecycleTest, DailyGamesRaiseTheLevelAfterThreeAwardsAndCompleteTheWorkout)
{
    ASSERT_TRUE(startWindow());
    colPlayer::Ptr player = choosePlayer();
    const colGame::Ptr sums = state().Games->GameByID(QStringLiteral("Sums"));
    colPlayerGame::Ptr progress = player->GameData().Item(sums->Key);
    progress->SetLevel(2);
    progress->UnspentAwards = 2;
    progress->Save();

    play(frmCogwell::DailyList, QStringLiteral("Sums"));
    ASSERT_EQ(window()->GameMode(), frmCogwell::DailyPlaying);
    EXPECT_EQ(lifecycle()->Level(), 2);
    ASSERT_NO_FATAL_FAILURE(endByKey());
    ASSERT_EQ(scores.shown.size(), 1);
    EXPECT_EQ(scores.shown.first().total, 80 + 80 + 50); // points, full time bonus, level 2
    EXPECT_TRUE(scores.shown.first().award);
    EXPECT_EQ(window()->GameMode(), frmCogwell::DailyList);
    EXPECT_EQ(progress->Level(), 3);
    EXPECT_EQ(progress->UnspentAwards, 0);
    EXPECT_EQ(progress->Awards, 1);

    presenter.clear();
    play(frmCogwell::DailyList, QStringLiteral("Words"));
    ASSERT_NO_FATAL_FAILURE(endByKey());
    EXPECT_EQ(window()->GameMode(), frmCogwell::Progress);
    ASSERT_TRUE(state().selection.CurrentWorkout);
    EXPECT_EQ(state().selection.CurrentWorkout->Status, 1);
    EXPECT_EQ(state().selection.CurrentWorkout->GamesPlayed().Count(), 2);
    EXPECT_FALSE(presenter.shown().isEmpty()); // the workout-complete message
    EXPECT_EQ(Plays(*recorder, "fanfare"), 2);
}

TEST_F(GameLifecycleTest, TimeUpWithPlayOnKeepsTheGameThenAbandonScoresThePointsOfTheTimeUp)
{
    ASSERT_TRUE(startWindow());
    colPlayer::Ptr player = choosePlayer();
    lifecycle()->setTickInterval(5);
    play(frmCogwell::PracticeList, QStringLiteral("Shapes"));
    presenter.queue(MsgBoxResult::Yes); // 317: keep playing
    clock.advanceSeconds(61);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !lifecycle()->ClockRunning(); }));
    EXPECT_EQ(window()->GameMode(), frmCogwell::PracticePlaying);
    EXPECT_EQ(lifecycle()->GameScore(), 33);
    EXPECT_TRUE(gameLines().contains(QStringLiteral("score 0 0")));
    ASSERT_FALSE(presenter.shown().isEmpty());
    EXPECT_TRUE(presenter.shown().last().message.startsWith(QStringLiteral("Time is up!")));

    presenter.queue(MsgBoxResult::Yes); // 301: stop the game
    command(QStringLiteral("abandon"));
    ASSERT_EQ(scores.shown.size(), 1);
    EXPECT_EQ(scores.shown.first().points, 33);
    EXPECT_EQ(scores.shown.first().timeBonus, 0);
    EXPECT_EQ(window()->GameMode(), frmCogwell::PracticeReady);
    EXPECT_EQ(player->GamesPlayed(0, true).Count(), 1);
}

TEST_F(GameLifecycleTest, AbandonBeforeTheTimeRunsOutRecordsNothing)
{
    ASSERT_TRUE(startWindow());
    colPlayer::Ptr player = choosePlayer();
    play(frmCogwell::DailyList, QStringLiteral("Sums"));
    presenter.queue(MsgBoxResult::No);
    command(QStringLiteral("abandon"));
    EXPECT_EQ(window()->GameMode(), frmCogwell::DailyPlaying);
    presenter.queue(MsgBoxResult::Yes);
    command(QStringLiteral("back"));
    EXPECT_EQ(window()->GameMode(), frmCogwell::DailyReady);
    EXPECT_TRUE(scores.shown.isEmpty());
    EXPECT_EQ(player->GamesPlayed(0, true).Count(), 0);
    EXPECT_TRUE(gameLines().contains(QStringLiteral("gameover 0 0")));
    EXPECT_FALSE(Looping(*recorder, "hum"));
}

TEST_F(GameLifecycleTest, PauseStopsTheClockAndAnEndWhilePausedIsScoredAsThePlayingMode)
{
    ASSERT_TRUE(startWindow());
    colPlayer::Ptr player = choosePlayer();
    play(frmCogwell::PracticeList, QStringLiteral("Shapes"));
    clock.advanceSeconds(20);
    lifecycle()->TogglePause(true); // the window was minimised
    EXPECT_EQ(window()->GameMode(), frmCogwell::Paused);
    EXPECT_TRUE(gameLines().contains(QStringLiteral("pause 0 0")));
    lifecycle()->TogglePause(true); // minimised again: stays paused
    EXPECT_EQ(window()->GameMode(), frmCogwell::Paused);

    clock.advanceSeconds(300);
    command(QStringLiteral("continue"));
    EXPECT_EQ(window()->GameMode(), frmCogwell::PracticePlaying);
    EXPECT_EQ(lifecycle()->ShowTimeLeft(), 40);

    command(QStringLiteral("pause"));
    clock.advanceSeconds(100);
    state().Framework->Message(QStringLiteral("gameover"), QVariant(), QVariant());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !scores.shown.isEmpty(); }));
    EXPECT_EQ(scores.shown.first().timeLeft, 40);
    EXPECT_EQ(window()->GameMode(), frmCogwell::PracticeReady);
    EXPECT_EQ(player->GamesPlayed(0, true).Count(), 1);
}

TEST_F(GameLifecycleTest, AMissingMovieIsReportedAndLeavesNothingRunning)
{
    ASSERT_TRUE(startWindow());
    choosePlayer();
    QFile::remove(folder.path() + QStringLiteral("/dots/Dots.qml"));
    play(frmCogwell::PracticeList, QStringLiteral("Dots"));
    EXPECT_EQ(window()->GameMode(), frmCogwell::PracticeReady);
    ASSERT_FALSE(presenter.shown().isEmpty());
    EXPECT_TRUE(
        presenter.shown().last().message.startsWith(QStringLiteral("Error loading game: ")));
    EXPECT_FALSE(Looping(*recorder, "hum"));
    EXPECT_FALSE(lifecycle()->ClockRunning());

    // The next game starts normally.
    play(frmCogwell::PracticeList, QStringLiteral("Shapes"));
    EXPECT_EQ(window()->GameMode(), frmCogwell::PracticePlaying);
}

TEST_F(GameLifecycleTest, AMovieCallThatFailsIsReportedOnceAndAnsweredWithEmptyText)
{
    ASSERT_TRUE(startWindow());
    choosePlayer();
    window()->SetGameMode(frmCogwell::PracticeList);
    command(QStringLiteral("Shapes"));
    state().Framework->SaveSetting(QStringLiteral("script"), QStringLiteral("progress"),
                                   QStringLiteral("half"));
    command(QStringLiteral("play game"));
    ASSERT_EQ(window()->GameMode(), frmCogwell::PracticePlaying);
    const QStringList messages = presenter.messages();
    ASSERT_EQ(messages.filter(QStringLiteral("Error in game call: progress")).size(), 1);
    // The movie went on after the failed call: its next call reached the host.
    EXPECT_EQ(Plays(*recorder, "ding"), 1);
}

TEST_F(GameLifecycleTest, FrameworkCommandsAnswerFromTheCurrentGame)
{
    ASSERT_TRUE(startWindow());
    colPlayer::Ptr player = choosePlayer();
    play(frmCogwell::PracticeList, QStringLiteral("Shapes"));
    CCogwellFramework& framework = *state().Framework;
    const auto message = [&](const char* cmd, const QVariant& a = {}, const QVariant& b = {}) {
        return framework.Message(QString::fromLatin1(cmd), a, b);
    };
    EXPECT_EQ(message("GameOver").toString(), QStringLiteral("unsupported"));
    EXPECT_EQ(message("fly").toString(), QStringLiteral("unsupported"));
    const QString programFolder = QDir::cleanPath(folder.path());
    EXPECT_EQ(message("gamepath").toString(), programFolder + QStringLiteral("/shapes/"));
    EXPECT_EQ(message("apppath").toString(), programFolder);
    EXPECT_EQ(message("playerkey").toLongLong(), player->Key);
    EXPECT_EQ(message("getsetting", "script", "score").toString(), QStringLiteral("33"));
    EXPECT_EQ(message("globalsetting", "script", "score").toString(), QStringLiteral("33"));
    EXPECT_EQ(message("getstring", "nothing here").toString(), QString());
    EXPECT_EQ(framework.GetString(100), state().AppTitle);
    EXPECT_THROW(message("progress", "half"), std::exception);

    message("playsound", "*fanfare", "Repeat");
    EXPECT_EQ(Plays(*recorder, "fanfare"), 1);
    EXPECT_FALSE(Looping(*recorder, "fanfare"));

    message("debug", "a line");
    EXPECT_EQ(window()->debugList()->item(window()->debugList()->count() - 1)->text(),
              QStringLiteral("a line"));

    framework.SetPlayerGameInfo(2, QStringLiteral("best=7"));
    EXPECT_EQ(framework.PlayerGameInfo(2), QStringLiteral("best=7"));
}

// A plugin game: the scripted test plugin in the folder of the Workout game "blocks".
class PluginGameTest : public GameLifecycleTest {
protected:
    void SetUp() override
    {
        GameLifecycleTest::SetUp();
        writeGame("blocks", "scripted", "Workout", 60, 3);
        QFile plugin(QStringLiteral(TRELLIS_SCRIPTED_PLUGIN));
        ASSERT_TRUE(plugin.open(QIODevice::ReadOnly));
        folder.write(QStringLiteral("blocks/scripted.so"), plugin.readAll());
    }

    void writeScript(const QByteArray& script)
    {
        folder.write(QStringLiteral("blocks/script.ini"), script);
    }

    QStringList received() const
    {
        RemoteGame* game = lifecycle()->remoteGame();
        return game ? game->message(QStringLiteral("report"), {}, {})
                          .toMap()
                          .value(QStringLiteral("received"))
                          .toStringList()
                    : QStringList();
    }
};

TEST_F(PluginGameTest, APluginGameEndingItselfInsideItsOwnCallIsScoredAfterTheCallReturns)
{
    writeScript("[game]\nprogress=30\ngameoverkey=71\nscore=55\n"
                "[store]\nlevel=1\ntext=seen\n");
    ASSERT_TRUE(startWindow());
    colPlayer::Ptr player = choosePlayer();
    play(frmCogwell::PracticeList, QStringLiteral("scripted"));
    ASSERT_EQ(window()->GameMode(), frmCogwell::PracticePlaying);
    QPointer<QWidget> game = lifecycle()->gameControl();
    ASSERT_TRUE(game);
    EXPECT_EQ(received(), (QStringList{"start", "report"})); // "report" is the test's own

    ASSERT_NO_FATAL_FAILURE(endByKey());
    ASSERT_EQ(scores.shown.size(), 1);
    EXPECT_EQ(scores.shown.first().points, 55);
    EXPECT_EQ(window()->GameMode(), frmCogwell::PracticeReady);
    ASSERT_TRUE(QTest::qWaitFor([&game] { return game.isNull(); })); // deleted later
    EXPECT_EQ(player->GamesPlayed(0, true).Count(), 1);
    EXPECT_EQ(state().Framework->PlayerGameInfo(1), QStringLiteral("seen"));
}

TEST_F(PluginGameTest, APluginThatThrowsIsReportedAndTheGameGoesOn)
{
    writeScript("[game]\nthrow=keypress\n");
    ASSERT_TRUE(startWindow());
    choosePlayer();
    play(frmCogwell::PracticeList, QStringLiteral("scripted"));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window(),
                    Qt::Key_A);
    ASSERT_FALSE(presenter.shown().isEmpty());
    EXPECT_TRUE(presenter.shown().last().message.startsWith(
        QStringLiteral("Error sending message: keypress")));
    EXPECT_EQ(window()->GameMode(), frmCogwell::PracticePlaying);
}

// A game whose runner aborts, crashes or stops answering: the game ends with the matching
// message, nothing is stored, the clock and sounds stop, and the next play works.
TEST_F(PluginGameTest, AGameWhoseRunnerFailsIsEndedWithAMessageAndTheNextPlayWorks)
{
    RemoteGame::setDefaultBound(1500);
    const auto restore =
        qScopeGuard([] { RemoteGame::setDefaultBound(RemoteGame::kDefaultBoundMs); });
    ASSERT_TRUE(startWindow());
    colPlayer::Ptr player = choosePlayer();
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"[game]\nabort=keypress\n", "stopped unexpectedly and was ended."},
        {"[game]\nsegfault=keypress\n", "stopped unexpectedly and was ended."},
        {"[game]\nhang=keypress\n", "stopped responding and was ended."},
    };
    for (const auto& c : cases) {
        writeScript(c.script);
        const qsizetype before = presenter.messages().size();
        play(frmCogwell::PracticeList, QStringLiteral("scripted"));
        ASSERT_EQ(window()->GameMode(), frmCogwell::PracticePlaying) << c.script;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window(),
                        Qt::Key_A);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window()->GameMode() == frmCogwell::PracticeReady; }, 15000))
            << c.script;
        const QStringList shown = presenter.messages().mid(before);
        ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(shown.first().startsWith(QStringLiteral("Error: the game ")));
        EXPECT_TRUE(shown.first().contains(QLatin1String(c.message)))
            << shown.first().toStdString();
        EXPECT_FALSE(lifecycle()->ClockRunning());
        EXPECT_FALSE(Looping(*recorder, "hum"));
        EXPECT_EQ(lifecycle()->remoteGame(), nullptr);
    }
    EXPECT_TRUE(scores.shown.isEmpty());
    EXPECT_EQ(player->GamesPlayed(0, true).Count(), 0);

    writeScript("[game]\ngameoverkey=71\nscore=55\n");
    play(frmCogwell::PracticeList, QStringLiteral("scripted"));
    ASSERT_NO_FATAL_FAILURE(endByKey());
    ASSERT_EQ(scores.shown.size(), 1);
    EXPECT_EQ(scores.shown.first().points, 55);
    EXPECT_EQ(player->GamesPlayed(0, true).Count(), 1);
}

} // namespace
