#include "hosting/flash_request.h"
#include "hosting/movie_player.h"
#include "hosting/movie_watchdog.h"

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
    MovieWatchdogTest()
    {
        for (MoviePlayer* p : {&player, &bystander})
            p->resize(200, 100);
        player.show();
    }
    MovieWatchdog watchdog{kBound};
    MoviePlayer player{nullptr, &watchdog};
    MoviePlayer bystander{nullptr, &watchdog}; // another movie, idle, that must not be stopped
};

TEST_F(MovieWatchdogTest, EndlessScriptsAreStoppedWithinTheBoundAndTheProgramGoesOn)
{
    enum class Where { HostCall, Timer, Click };
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&player));
    bystander.setMovie(movie("probe.qml"));
    for (const Where where : {Where::HostCall, Where::Timer, Where::Click}) {
        SCOPED_TRACE(static_cast<int>(where));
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
        EXPECT_LT(elapsed.elapsed(), (kBound + 3s).count());
        EXPECT_EQ(stopped.count(), 1);
        EXPECT_FALSE(player.isLoaded());
        EXPECT_FALSE(player.engine()->isInterrupted());

        // The program goes on: its own timers fire, the other movie answers.
        const int before = ticks;
        EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > before + 3; }));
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
    QTest::qWait(50);
    // Busy in the program's own code, long past the bound: each engine is tried and let go.
    QElapsedTimer busy;
    busy.start();
    while (busy.elapsed() < (kBound * 4).count()) {
    }
    QTest::qWait(300);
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
    watchdog.setBound(1000ms);
    player.setMovie(movie("runaway.qml"));
    QSignalSpy stopped(&player, &MoviePlayer::scriptRunaway);
    QTest::qWait(50); // the program's event loop has run: its silence starts with the call
    EXPECT_EQ(player.CallFunction(MessageRequest("busy", "200", "")), "<string>done</string>");
    QTest::qWait(300);
    EXPECT_EQ(stopped.count(), 0);
    EXPECT_TRUE(player.isLoaded());
    EXPECT_FALSE(player.engine()->isInterrupted());
}

} // namespace
