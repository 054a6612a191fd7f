// Games played in the real main window through its own lifecycle: a scripted QML game movie
// (movies/scripted_game.qml) in the game folders of the fixture, a settable clock, scripted
// answers to the questions and a score dialog closed at once, as a person clicking OK would.

#include "app/ini.h"
#include "app/settings.h"
#include "data/game_played.h"
#include "data/player_game.h"
#include "data/workout.h"
#include "hosting/framework.h"
#include "hosting/game_lifecycle.h"
#include "hosting/game_screens.h"
#include "hosting/remote_game.h"
#include "main_window_fixture.h"
#include "screens/game_play_summary.h"
#include "screens/level_selector.h"
#include "sound/sound_collection.h"
#include "sound/wave_file.h"
#include "support/recording_score_display.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>

namespace {

// The key g, as the game is told of it: its character code.
constexpr int kKeyG = 103;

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

    void play(ScreenMode listMode, const QString& gameId)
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

    RecordingScoreDisplay scores;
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
    ASSERT_TRUE(state().selection.CurrentWorkout());
    EXPECT_EQ(state().selection.CurrentWorkout()->Status, 1);
    EXPECT_EQ(state().selection.CurrentWorkout()->GamesPlayed().Count(), 2);
    EXPECT_FALSE(presenter.shown().isEmpty()); // the workout-complete message
    EXPECT_EQ(Plays(*recorder, "fanfare"), 2);
}

// Stopping after the time-up is scored whether the player stops from the game or from the pause
// screen: the player's own choice is carried out.
class TimeUpAbandonTest : public GameLifecycleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TimeUpAbandonTest, TimeUpWithPlayOnKeepsTheGameThenAbandonScoresThePointsOfTheTimeUp)
{
    const bool fromPause = GetParam();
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

    if (fromPause) {
        command(QStringLiteral("pause"));
        ASSERT_EQ(window()->GameMode(), frmCogwell::Paused);
    }
    presenter.queue(MsgBoxResult::Yes); // 301: stop the game
    command(QStringLiteral("abandon"));
    ASSERT_EQ(scores.shown.size(), 1);
    EXPECT_EQ(scores.shown.first().points, 33);
    EXPECT_EQ(scores.shown.first().timeBonus, 0);
    EXPECT_EQ(window()->GameMode(), frmCogwell::PracticeReady);
    EXPECT_EQ(player->GamesPlayed(0, true).Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(FromPlayOrPause, TimeUpAbandonTest, ::testing::Bool());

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

TEST_F(GameLifecycleTest, PauseStopsTheClockAndContinuingGoesOnWithTheTimeLeft)
{
    ASSERT_TRUE(startWindow());
    choosePlayer();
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
}

// A game that ends itself while it is paused or its instructions are shown is not ended: only
// its sounds stop; nothing is scored or stored, it stays loaded on the same screen, and once
// continued its end is scored as usual.
TEST_F(GameLifecycleTest, AnEndWhilePausedOrInTheInstructionsWaitsUntilThePlayGoesOn)
{
    struct Case {
        const char* command;
        ScreenMode mode;
    };
    const Case cases[] = {{"pause", frmCogwell::Paused},
                          {"instructions", frmCogwell::InstructionsMode}};
    folder.write(QStringLiteral("Instructions/Shapes.qml"), "import QtQuick\nItem {}\n");
    ASSERT_TRUE(startWindow());
    colPlayer::Ptr player = choosePlayer();
    int stored = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        scores.shown.clear();
        window()->debugList()->clear();
        play(frmCogwell::PracticeList, QStringLiteral("Shapes"));
        ASSERT_EQ(window()->GameMode(), frmCogwell::PracticePlaying);
        clock.advanceSeconds(20);
        command(QString::fromLatin1(c.command));
        ASSERT_EQ(window()->GameMode(), c.mode);
        clock.advanceSeconds(100);

        state().Framework->Message(QStringLiteral("gameover"), QVariant(), QVariant());
        // The refused end has run once the sounds have stopped.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Looping(*recorder, "hum"); }));
        EXPECT_TRUE(scores.shown.isEmpty());
        EXPECT_EQ(window()->GameMode(), c.mode);
        EXPECT_EQ(player->GamesPlayed(0, true).Count(), stored);
        EXPECT_FALSE(gameLines().contains(QStringLiteral("unload 0 0")));
        ASSERT_TRUE(lifecycle()->remoteGame());
        EXPECT_FALSE(lifecycle()->remoteGame()->hasFailed());
        EXPECT_FALSE(lifecycle()->ClockRunning());

        command(QStringLiteral("continue"));
        ASSERT_EQ(window()->GameMode(), frmCogwell::PracticePlaying);
        EXPECT_TRUE(lifecycle()->ClockRunning());
        ASSERT_NO_FATAL_FAILURE(endByKey());
        ASSERT_EQ(scores.shown.size(), 1);
        EXPECT_EQ(scores.shown.first().timeLeft, 40);
        EXPECT_EQ(window()->GameMode(), frmCogwell::PracticeReady);
        stored = 1; // a second play at the same level on the same day keeps the better one
        EXPECT_EQ(player->GamesPlayed(0, true).Count(), stored);
    }
}

// A question still open when the game ends by itself is closed (as if answered No) before the
// score dialog, and its answer then decides nothing.
TEST_F(GameLifecycleTest, AQuestionOpenWhenTheGameEndsIsClosed)
{
    struct Case {
        const char* name;
        const char* question; // the start of the question's text
    };
    const Case cases[] = {{"abandon", "Do you really want"}, {"time up", "Time is up!"}};
    ASSERT_TRUE(startWindow());
    colPlayer::Ptr player = choosePlayer();
    lifecycle()->setTickInterval(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scores.shown.clear();
        presenter.clear();
        play(frmCogwell::PracticeList, QStringLiteral("Shapes"));
        ASSERT_EQ(window()->GameMode(), frmCogwell::PracticePlaying);
        presenter.holdNextQuestion([this] {
            state().Framework->Message(QStringLiteral("gameover"), QVariant(), QVariant());
        });
        if (QByteArray(c.name) == "abandon")
            command(QStringLiteral("abandon"));
        else
            clock.advanceSeconds(61);
        ASSERT_TRUE(QTest::qWaitFor([this] {
            return !scores.shown.isEmpty() && !lifecycle()->InGameOver() &&
                   window()->GameMode() == frmCogwell::PracticeReady;
        }));
        ASSERT_EQ(presenter.cancelled().size(), 1);
        EXPECT_TRUE(presenter.cancelled().last().startsWith(QLatin1String(c.question)))
            << presenter.cancelled().last().toStdString();
        EXPECT_EQ(scores.shown.size(), 1);
        EXPECT_EQ(presenter.shown().size(), 1); // nothing asked after the end
        EXPECT_FALSE(lifecycle()->ClockRunning());
        presenter.clearCancelled();
    }
    EXPECT_EQ(player->GamesPlayed(0, true).Count(), 1);
}

// A game updated to fewer levels than a player's daily level: the daily test plays it at its
// top level, with that level's bonus, and the player's record keeps that level from then on.
TEST_F(GameLifecycleTest, ADailyLevelAboveTheGamesLevelsPlaysAtItsTopLevel)
{
    ASSERT_TRUE(startWindow());
    colPlayer::Ptr player = choosePlayer();
    const colGame::Ptr sums = state().Games->GameByID(QStringLiteral("Sums"));
    ASSERT_EQ(sums->Levels(), 5);
    colPlayerGame::Ptr progress = player->GameData().Item(sums->Key);
    progress->SetLevel(7);
    progress->UnspentAwards = 2;
    ASSERT_TRUE(progress->Save());

    play(frmCogwell::DailyList, QStringLiteral("Sums"));
    ASSERT_EQ(window()->GameMode(), frmCogwell::DailyPlaying);
    EXPECT_EQ(lifecycle()->Level(), 5);
    EXPECT_EQ(window()->levelSelector()->Level(), 5);
    ASSERT_NO_FATAL_FAILURE(endByKey());
    ASSERT_EQ(scores.shown.size(), 1);
    EXPECT_EQ(scores.shown.first().level, 5);
    EXPECT_EQ(scores.shown.first().levelBonus, 200);
    EXPECT_EQ(scores.shown.first().total, 80 + 80 + 200);
    EXPECT_TRUE(scores.shown.first().award); // threshold 300

    // The level stays at the top; the award is saved up.
    player->GameData().Load();
    const colPlayerGame::Ptr stored = player->GameData().Item(sums->Key);
    EXPECT_EQ(stored->Level(), 5);
    EXPECT_EQ(stored->UnspentAwards, 3);
    EXPECT_EQ(stored->Awards, 1);
    const colGamePlayed::Ptr result =
        state().selection.CurrentWorkout()->GamesPlayed().ByGame(sums->Key);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Level, 5);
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

// Keys without a character come as "keydown"; a movie that knows only "keypress" answers them
// with nothing, which is no fault: the game plays on and its character keys still count.
TEST_F(GameLifecycleTest, KeysWithoutACharacterReachAMovieThatKnowsOnlyKeypressHarmlessly)
{
    QFile movie(QStringLiteral(TRELLIS_TEST_MOVIES "/keypress_only_game.qml"));
    ASSERT_TRUE(movie.open(QIODevice::ReadOnly));
    folder.write(QStringLiteral("shapes/Shapes.qml"), movie.readAll());
    ASSERT_TRUE(startWindow());
    choosePlayer();
    play(frmCogwell::PracticeList, QStringLiteral("Shapes"));
    ASSERT_EQ(window()->GameMode(), frmCogwell::PracticePlaying);

    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : window();
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_PageDown, Qt::Key_F5, Qt::Key_Delete})
        QTest::keyClick(focus, key);
    QTest::keyClick(focus, 'A', Qt::ShiftModifier);
    QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(window()->GameMode(), frmCogwell::PracticePlaying);
    EXPECT_TRUE(presenter.shown().isEmpty()) << presenter.messages().join(u'|').toStdString();
    EXPECT_EQ(gameLines(),
              (QStringList{"init 0 0", "start 1 EN", "keydown Left 0", "keydown PageDown 0",
                           "keydown F5 0", "keydown Delete 0", "keypress 65 0", "keypress 13 0"}));

    ASSERT_NO_FATAL_FAILURE(endByKey());
    ASSERT_EQ(scores.shown.size(), 1);
    EXPECT_EQ(scores.shown.first().points, 40);
    EXPECT_TRUE(presenter.shown().isEmpty());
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

// The summary bar sits on the game area's own surface: the skin's area picture, or white with
// the white background setting on.
class SummaryBackgroundTest : public GameLifecycleTest,
                              public ::testing::WithParamInterface<bool> {};

TEST_P(SummaryBackgroundTest, TheSummaryBarShowsTheGameAreasOwnBackground)
{
    const bool white = GetParam();
    ASSERT_TRUE(WriteIni(QString::fromLatin1(kSettingsSection), QStringLiteral("WhiteBackground"),
                         folder.path() + QStringLiteral("/Settings.ini"),
                         white ? QStringLiteral("1") : QStringLiteral("0")));
    ASSERT_TRUE(startWindow());
    ASSERT_EQ(state().settings.WhiteBackground, white);
    choosePlayer();
    play(frmCogwell::PracticeList, QStringLiteral("Shapes"));
    ASSERT_EQ(window()->GameMode(), frmCogwell::PracticePlaying);

    ctlGamePlaySummary* bar = window()->summaryBar();
    ASSERT_TRUE(bar->isVisible());
    const QImage shot = bar->grab().toImage();
    const QImage area = window()->DrawBackground(true).copy(bar->geometry());
    // The skin's picture is not white there, so the two settings can be told apart.
    ASSERT_NE(area.pixelColor(1, 1), QColor(Qt::white));
    for (const QPoint& at : {QPoint(1, 1), QPoint(bar->width() - 2, bar->height() - 2)})
        EXPECT_EQ(shot.pixelColor(at), white ? QColor(Qt::white) : area.pixelColor(at)) << at.x();
}

INSTANTIATE_TEST_SUITE_P(WhiteBackground, SummaryBackgroundTest, ::testing::Bool());

// A game's sounds are its own: names stay in its "sounds" folder, what it started stops at
// unload (loops too, its own and the program's) and what it loaded is let go.
TEST_F(GameLifecycleTest, AGamesSoundsStayInItsFolderAreBoundedAndGoAtUnload)
{
    std::vector<qint16> tone(200, 3000);
    for (const char* name : {"shapes/sounds/Loop.wav", "secret.wav", "shapes/secret.wav"}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(folder.filePath(name)).path()));
        ASSERT_TRUE(WriteWaveFile(folder.filePath(QLatin1String(name)), tone, 11025));
    }
    ASSERT_TRUE(
        QFile::link(folder.filePath("secret.wav"), folder.filePath("shapes/sounds/link.wav")));
    ASSERT_TRUE(startWindow());
    choosePlayer();
    play(frmCogwell::PracticeList, QStringLiteral("Shapes"));
    ASSERT_EQ(window()->GameMode(), frmCogwell::PracticePlaying);
    CCogwellFramework& framework = *state().Framework;
    colSound& sounds = state().selection.CurrentGame()->Sounds();

    framework.Message(QStringLiteral("playsound"), QStringLiteral("loop"),
                      QStringLiteral("repeat"));
    framework.Message(QStringLiteral("playsound"), QStringLiteral("*fanfare"),
                      QStringLiteral("repeat"));
    ASSERT_TRUE(Looping(*recorder, "Loop"));
    ASSERT_TRUE(Looping(*recorder, "fanfare"));

    // Other spellings of the same sound are that sound, loaded once.
    for (const char* name : {"./loop", "x/../LOOP", "x\\..\\loop"})
        framework.Message(QStringLiteral("playsound"), QLatin1String(name), QString());
    EXPECT_EQ(sounds.Count(), 1);
    for (const char* name : {"../secret", "../../secret", "..\\secret", "link", "/secret",
                             "*../../secret", "*../shapes/secret", "x/../../secret"})
        framework.Message(QStringLiteral("playsound"), QLatin1String(name), QString());
    const QString absolute = folder.filePath("secret");
    framework.Message(QStringLiteral("playsound"), absolute, QString());
    framework.Message(QStringLiteral("playsound"), QLatin1Char('*') + absolute, QString());
    EXPECT_TRUE(recorder->loadAttempts().filter(QStringLiteral("secret")).isEmpty())
        << recorder->loadAttempts().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(recorder->loadAttempts().filter(QStringLiteral("link")).size(), 0);

    // Ever new names: the game's collection stays bounded; the program's gains none.
    const int programSounds = state().Sounds->Count();
    for (int i = 0; i < colSound::kMostSounds + 40; ++i) {
        framework.Message(QStringLiteral("playsound"), QStringLiteral("new%1").arg(i), QString());
        framework.Message(QStringLiteral("playsound"), QStringLiteral("*new%1").arg(i), QString());
    }
    EXPECT_EQ(sounds.Count(), colSound::kMostSounds);
    EXPECT_EQ(state().Sounds->Count(), programSounds);

    lifecycle()->UnloadGame();
    EXPECT_FALSE(Looping(*recorder, "Loop"));
    EXPECT_FALSE(Looping(*recorder, "fanfare"));
    EXPECT_EQ(sounds.Count(), 0);
    EXPECT_EQ(sounds.LoadedBytes(), 0);
}

// What games write to the debug list is cut and only the last lines are kept, so that the list
// does not grow without end.
TEST_F(GameLifecycleTest, TheDebugListKeepsTheLastLinesCutShort)
{
    ASSERT_TRUE(startWindow());
    QListWidget& list = *window()->debugList();
    list.clear();
    const QString book(5000, QLatin1Char('x'));
    for (int i = 0; i < frmCogwell::kDebugLines + 30; ++i)
        window()->ShowDebug(QStringLiteral("line %1 ").arg(i) + book);
    ASSERT_EQ(list.count(), frmCogwell::kDebugLines);
    EXPECT_TRUE(list.item(0)->text().startsWith(QStringLiteral("line 30 ")));
    EXPECT_TRUE(list.item(list.count() - 1)
                    ->text()
                    .startsWith(QStringLiteral("line %1 ").arg(frmCogwell::kDebugLines + 29)));
    for (int i = 0; i < list.count(); ++i)
        ASSERT_LE(list.item(i)->text().size(), frmCogwell::kDebugLineChars + 1);
    window()->ShowDebug(QStringLiteral("short"));
    EXPECT_EQ(list.item(list.count() - 1)->text(), QStringLiteral("short"));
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
    writeScript("[game]\nprogress=30\ngameoverkey=103\nscore=55\n"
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
        // Stuck in its own timer while the program calls nothing: no key is pressed.
        {"[game]\nhangafter=200\n", "stopped responding and was ended."},
    };
    for (const auto& c : cases) {
        writeScript(c.script);
        const qsizetype before = presenter.messages().size();
        play(frmCogwell::PracticeList, QStringLiteral("scripted"));
        ASSERT_EQ(window()->GameMode(), frmCogwell::PracticePlaying) << c.script;
        if (!QByteArray(c.script).contains("hangafter"))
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

    writeScript("[game]\ngameoverkey=103\nscore=55\n");
    play(frmCogwell::PracticeList, QStringLiteral("scripted"));
    ASSERT_NO_FATAL_FAILURE(endByKey());
    ASSERT_EQ(scores.shown.size(), 1);
    EXPECT_EQ(scores.shown.first().points, 55);
    EXPECT_EQ(player->GamesPlayed(0, true).Count(), 1);
}

} // namespace
