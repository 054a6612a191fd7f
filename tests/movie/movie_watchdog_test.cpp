#include "movie/flash_request.h"
#include "movie/movie_player.h"
#include "movie/movie_watchdog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr auto kBound = 600ms;
// Loading a movie on a busy machine may take longer than the bounds tried here: movies load under
// this one, and a test's bound applies once they have loaded (arm).
constexpr auto kLoadBound = 30s;
// A deadline for what a busy machine may be slow to do, never reached when all is well.
constexpr int kWaitMs = 30000;

QString movie(const QString& name)
{
    return QStringLiteral(TRELLIS_TEST_MOVIES "/") + name;
}

// Should the watchdog fail, the test would hang in the movie's loop: after a long while this
// interrupts the engine itself, so that the test ends and fails.
class Backstop {
public:
    explicit Backstop(QJSEngine& engine)
        : m_thread([this, &engine] {
              std::unique_lock lock(m_mutex);
              if (!m_done.wait_for(lock, 20s, [this] { return m_cancelled; })) {
                  m_fired = true;
                  engine.setInterrupted(true);
              }
          })
    {}
    ~Backstop()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_cancelled = true;
        }
        m_done.notify_all();
        m_thread.join();
    }
    bool fired()
    {
        const std::lock_guard lock(m_mutex);
        return m_fired;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_cancelled = false;
    bool m_fired = false;
    std::thread m_thread;
};

class MovieWatchdogTest : public testing::Test {
protected:
    // Runs the event loop until the user-interface thread has beaten: a silence starts now.
    void waitForBeat()
    {
        const quint64 beats = watchdog.beats();
        ASSERT_TRUE(QTest::qWaitFor([&] { return watchdog.beats() > beats; }, kWaitMs));
    }

    // The bound applies from a beat on, after what the test has loaded.
    void arm(std::chrono::milliseconds bound)
    {
        waitForBeat();
        watchdog.setBound(bound);
    }

    MovieWatchdogTest()
    {
        for (MoviePlayer* p : {&player, &bystander})
            p->resize(200, 100);
        player.show();
    }
    MovieWatchdog watchdog{kLoadBound};
    MoviePlayer player{nullptr, &watchdog};
    MoviePlayer bystander{nullptr, &watchdog}; // another movie, idle, that must not be stopped
};

TEST_F(MovieWatchdogTest, EndlessScriptsAreStoppedAfterTheBoundAndTheProgramGoesOn)
{
    enum class Where { HostCall, Timer, Click };
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&player));
    bystander.setMovie(movie("probe.qml"));
    for (const Where where : {Where::HostCall, Where::Timer, Where::Click}) {
        SCOPED_TRACE(static_cast<int>(where));
        watchdog.setBound(kLoadBound);
        player.setMovie(movie("runaway.qml"));
        ASSERT_TRUE(player.isLoaded());
        int ticks = 0;
        QTimer host;
        host.setInterval(10);
        QObject::connect(&host, &QTimer::timeout, [&ticks] { ++ticks; });
        host.start();
        QSignalSpy stopped(&player, &MoviePlayer::scriptRunaway);
        EXPECT_EQ(bystander.CallFunction(MessageRequest("score", "", "")), "<number>150</number>");

        QElapsedTimer elapsed;
        elapsed.start();
        arm(kBound); // the silence starts after this beat, not with the loading
        {
            Backstop backstop(*player.engine());
            switch (where) {
            case Where::HostCall: {
                QString error;
                EXPECT_EQ(player.CallFunction(MessageRequest("loop", "", ""), &error), "");
                EXPECT_FALSE(error.isEmpty());
                break;
            }
            case Where::Timer:
                EXPECT_EQ(player.CallFunction(MessageRequest("timer", "", "")),
                          "<string>started</string>");
                break;
            case Where::Click:
                QTest::mouseClick(&player, Qt::LeftButton, {}, QPoint(100, 50));
                break;
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return stopped.count() > 0; }, 15000));
            EXPECT_FALSE(backstop.fired());
        }
        // Not before the bound (a slow machine takes longer, which is no fault); the margin is
        // for the clocks' rounding to milliseconds.
        EXPECT_GE(elapsed.elapsed(), (kBound - 5ms).count());
        EXPECT_EQ(stopped.count(), 1);
        EXPECT_FALSE(player.isLoaded());
        EXPECT_FALSE(player.engine()->isInterrupted());

        // The program goes on: its own timers fire, the other movie answers.
        const int before = ticks;
        EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > before + 3; }, kWaitMs));
        EXPECT_FALSE(bystander.engine()->isInterrupted());
        EXPECT_EQ(bystander.CallFunction(MessageRequest("score", "", "")), "<number>150</number>");
        EXPECT_EQ(stopped.count(), 1);
    }
}

TEST_F(MovieWatchdogTest, TheProgramBusyOutsideEveryScriptStopsNoMovie)
{
    player.setMovie(movie("runaway.qml"));
    bystander.setMovie(movie("probe.qml"));
    QSignalSpy stopped(&player, &MoviePlayer::scriptRunaway);
    QSignalSpy bystanderStopped(&bystander, &MoviePlayer::scriptRunaway);
    arm(kBound);
    const quint64 silences = watchdog.silencesEnded();
    // Busy in the program's own code, long past the bound: each engine is tried and let go.
    QElapsedTimer busy;
    busy.start();
    while (busy.elapsed() < (kBound * 4).count()) {
    }
    // Once the watchdog has seen the silence end, any report of it has been sent: delivered here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return watchdog.silencesEnded() > silences; }, kWaitMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(stopped.count() + bystanderStopped.count(), 0);
    for (MoviePlayer* p : {&player, &bystander}) {
        EXPECT_TRUE(p->isLoaded());
        EXPECT_FALSE(p->engine()->isInterrupted());
    }
    EXPECT_EQ(bystander.CallFunction(MessageRequest("score", "", "")), "<number>150</number>");
    EXPECT_EQ(player.CallFunction(MessageRequest("busy", "1", "")), "<string>done</string>");
}

TEST_F(MovieWatchdogTest, ALongButFiniteCallIsNotStopped)
{
    player.setMovie(movie("runaway.qml"));
    QSignalSpy stopped(&player, &MoviePlayer::scriptRunaway);
    arm(1000ms); // the silence starts with the call
    const quint64 silences = watchdog.silencesEnded();
    EXPECT_EQ(player.CallFunction(MessageRequest("busy", "200", "")), "<string>done</string>");
    waitForBeat(); // the silence has ended
    EXPECT_EQ(watchdog.silencesEnded(), silences) << "taken for a silence past the bound";
    QCoreApplication::processEvents();
    EXPECT_EQ(stopped.count(), 0);
    EXPECT_TRUE(player.isLoaded());
    EXPECT_FALSE(player.engine()->isInterrupted());
}

} // namespace
