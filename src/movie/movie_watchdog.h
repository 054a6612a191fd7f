#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QJSEngine;

// Keeps a movie whose script does not return (an endless loop in a function the host calls, in
// an input handler, in a timer's handler) from freezing the window for good.
//
// The user-interface thread shows it is alive by a heartbeat: a timer of this object that beats
// while the thread's event loop runs. A thread of the watchdog's own looks at the last beat; once
// the user-interface thread has been silent for longer than the bound (3 s), it interrupts the
// watched engines one at a time (QJSEngine::setInterrupted, which may be called from any thread):
// first the engines whose script the user-interface thread was marked as running (enter/leave,
// innermost first: host calls, input, loading), then the engine of the object that received the
// thread's last event (a movie's timer), then the others, most recently active first. An
// interrupted script throws at once and the thread moves on; when it does (a beat, or that
// engine's marked script returning) within a short window, that engine was the one and runaway()
// reports it. Otherwise its interruption is lifted and the next engine is tried. When no engine
// was the one, the thread was busy outside every movie's script and nothing is reported. (Should
// such a stall end by chance within an engine's window, that engine is taken for the one; the
// window is short to make this rare.)
//
// The engine stays interrupted after the report: every script of it fails at once until its
// owner has unloaded the movie and lifted the interruption (MoviePlayer does both).
//
// Limit: only scripts of watched engines can be stopped. Code that runs in the program's own
// process outside them, such as a plugin game whose Message does not return, cannot be
// interrupted from inside the process: the window stays frozen until it returns.
class MovieWatchdog final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultBound{3000};

    // Made on the user-interface thread, which it watches from then on. The program makes one
    // (its shared state owns it) and hands it to every movie player; tests make their own.
    explicit MovieWatchdog(std::chrono::milliseconds bound = kDefaultBound);
    ~MovieWatchdog() override;

    // The bound that applies to scripts from now on. At least 50 ms.
    void setBound(std::chrono::milliseconds bound);
    std::chrono::milliseconds bound() const;

    // Watches engine until unwatch(id); the id names it in runaway().
    quint64 watch(QJSEngine& engine);
    void unwatch(quint64 id);

    // The user-interface thread starts or ends running a script of the watched engine id (a call
    // into the movie, an input event, the loading of a movie). Calls nest.
    void enter(quint64 id);
    void leave(quint64 id);

    // While it lives, the user-interface thread is marked as running the script of id.
    class Running {
    public:
        Running(MovieWatchdog& watchdog, quint64 id) : m_watchdog(watchdog), m_id(id)
        {
            m_watchdog.enter(m_id);
        }
        ~Running() { m_watchdog.leave(m_id); }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        MovieWatchdog& m_watchdog;
        quint64 m_id;
    };

    // What the watchdog has seen, for tests: the user-interface thread's beats so far, and the
    // silences longer than the bound that have ended (each counted after its report, if any,
    // was sent).
    quint64 beats() const { return m_beats; }
    quint64 silencesEnded() const { return m_silencesEnded; }

signals:
    // The script of the watched engine id kept the user-interface thread busy past the bound and
    // was interrupted. Emitted from the watchdog's thread: connections to objects of the
    // user-interface thread are queued.
    void runaway(quint64 id);

protected:
    // Notes the engine, if any, of each object of the thread that receives an event.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Watched {
        quint64 id;
        QJSEngine* engine;
        qint64 lastActive; // ms, when the thread last entered its script
    };

    static qint64 nowMs();
    std::chrono::milliseconds beatInterval() const;
    std::chrono::milliseconds pollInterval() const;
    std::chrono::milliseconds trialWindow(int round) const;
    void beat();
    void run();
    // Interrupts each candidate in turn until the thread moves on; true when one made it move.
    // round counts the earlier rounds of the same silence that moved nothing.
    bool interruptStall(qint64 stalledBeat, int round);
    // True once the thread has beaten again, or has left the marked script of the engine tried,
    // within window.
    bool waitForProgress(qint64 stalledBeat, std::chrono::milliseconds window);
    void setInterrupted(quint64 id, bool interrupted);

    std::atomic<qint64> m_boundMs{kDefaultBound.count()};
    QTimer m_heartbeat;
    std::atomic<qint64> m_lastBeat{0};
    std::atomic<quint64> m_beats{0};
    std::atomic<quint64> m_silencesEnded{0};
    std::atomic<QJSEngine*> m_lastEventEngine{nullptr}; // of the thread's last event, or none
    std::atomic<quint64> m_trial{0};                    // the engine interrupted on trial, or 0
    std::atomic<bool> m_trialExited{false};             // its marked script has returned since

    std::mutex m_mutex; // guards what follows
    std::condition_variable m_wake;
    bool m_stopping = false;
    quint64 m_nextId = 1;
    std::vector<Watched> m_watched;
    std::vector<quint64> m_running; // the marked scripts on the thread's stack, innermost last

    std::thread m_thread;
};
