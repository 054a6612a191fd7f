// A game whose movie stops responding, played in the real main window: the watchdog stops the
// movie, the game ends with a message, nothing is stored and the next game plays.

#include "data/game_played.h"
#include "hosting/game_lifecycle.h"
#include "hosting/game_screens.h"
#include "main_window_fixture.h"
#include "movie/movie_watchdog.h"
#include "support/recording_score_display.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace {

using namespace std::chrono_literals;

// Plays a game whose movie stops responding in the real main window and checks what follows. SetUp
// stages two test movies as the Shapes and Sums games, and play opens the practice list, chooses
// the named game and starts it through DoCommand. The test shortens the watchdog bound and
// installs a recording score display. It waits for Shapes to be cut off, checks the message,
// clock, sound, scores and store, then plays Sums to its score.
class MovieRunawayTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        recordGameHost = false;
        // The runaway movie becomes the Shapes game and the scripted one becomes Sums, the two
        // games the test plays.
        copyMovie("runaway_game.qml", "shapes/Shapes.qml");
        copyMovie("scripted_game.qml", "sums/Sums.qml");
    }

    void copyMovie(const char* from, const char* to)
    {
        QFile movie(QStringLiteral(TRELLIS_TEST_MOVIES "/") + QLatin1String(from));
        ASSERT_TRUE(movie.open(QIODevice::ReadOnly));
        folder.write(QLatin1String(to), movie.readAll());
    }

    void play(const char* game)
    {
        window()->SetGameMode(frmCogwell::PracticeList);
        window()->DoCommand(0, QLatin1String(game));
        window()->DoCommand(0, QStringLiteral("play game"));
    }

    RecordingScoreDisplay scores;
};

TEST_F(MovieRunawayTest, AGameThatStopsRespondingIsEndedWithAMessageAndNothingIsStored)
{
    ASSERT_TRUE(start());
    // A 600 ms bound lets the watchdog act long before the 15 s wait below runs out.
    state().watchdog->setBound(600ms);
    GameLifecycle& lifecycle = *window()->gameLifecycle();
    lifecycle.setScoreDisplay(scores);
    colPlayer::Ptr player = choosePlayer();
    play("Shapes");
    ASSERT_EQ(window()->GameMode(), frmCogwell::PracticePlaying);

    QWidget* focus = QApplication::focusWidget();
    // The key goes to the focused widget, or to the window when no widget has focus.
    QTest::keyClick(focus ? focus : window(), Qt::Key_L);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window()->GameMode() == frmCogwell::PracticeReady; }, 15000));
    const QStringList errors = presenter.messages().filter(QStringLiteral("stopped responding"));
    // Exactly one such message is expected; on failure every message is printed, joined by '|'.
    ASSERT_EQ(errors.size(), 1) << presenter.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(errors.first().startsWith(
        QStringLiteral("Error: the game shapes stopped responding and was ended."),
        Qt::CaseInsensitive))
        << errors.first().toStdString();
    EXPECT_FALSE(lifecycle.ClockRunning());
    const RecordingSoundDevice::State* hum = recorder->state(QStringLiteral("hum"));
    // Either the hum was never started or it has been stopped.
    EXPECT_TRUE(!hum || !hum->playing);
    EXPECT_TRUE(scores.shown.isEmpty());
    EXPECT_EQ(player->GamesPlayed(0, true).Count(), 0);

    // The next game plays to its score as usual.
    play("Sums");
    ASSERT_EQ(window()->GameMode(), frmCogwell::PracticePlaying);
    state().Framework->Message(QStringLiteral("gameover"), QVariant(), QVariant());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scores.shown.isEmpty(); }));
    // Only the Sums game is stored, so storing works again after the runaway.
    EXPECT_EQ(player->GamesPlayed(0, true).Count(), 1);
}

} // namespace
