#include "hosting/movie_watchdog.h"

#include "hosting/logging.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QQmlEngine>
#include <algorithm>

using std::chrono::milliseconds;

void MovieWatchdog::setBound(std::chrono::milliseconds bound)
{
    m_boundMs = std::max<qint64>(bound.count(), 50);
}

std::chrono::milliseconds MovieWatchdog::bound() const
{
    return milliseconds(m_boundMs.load());
}

// How often the user-interface thread beats: often enough that a silence of the bound is never
// a beat that was merely due.
milliseconds MovieWatchdog::beatInterval() const
{
    return milliseconds(std::clamp<qint64>(m_boundMs / 10, 10, 250));
}

milliseconds MovieWatchdog::pollInterval() const
{
    return milliseconds(std::clamp<qint64>(m_boundMs / 10, 5, 50));
}

// How long an interrupted script has to let the thread move on before the next engine is tried.
// An interrupted script throws at once; the window covers the way back to the event loop.
milliseconds MovieWatchdog::trialWindow() const
{
    return milliseconds(std::clamp<qint64>(m_boundMs / 20, 50, 150));
}

MovieWatchdog::MovieWatchdog(std::chrono::milliseconds bound)
{
    setBound(bound);
    beat();
    m_heartbeat.setInterval(beatInterval());
    connect(&m_heartbeat, &QTimer::timeout, this, [this] {
        beat();
        if (m_heartbeat.interval() != int(beatInterval().count()))
            m_heartbeat.setInterval(beatInterval());
    });
    m_heartbeat.start();
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
    m_thread = std::thread([this] { run(); });
}

MovieWatchdog::~MovieWatchdog()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

qint64 MovieWatchdog::nowMs()
{
    return std::chrono::duration_cast<milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool MovieWatchdog::eventFilter(QObject* watched, QEvent* event)
{
    m_lastEventEngine.store(qmlEngine(watched), std::memory_order_relaxed);
    return QObject::eventFilter(watched, event);
}

void MovieWatchdog::beat()
{
    m_lastBeat = nowMs();
}

quint64 MovieWatchdog::watch(QJSEngine& engine)
{
    const std::lock_guard lock(m_mutex);
    const quint64 id = m_nextId++;
    m_watched.push_back({id, &engine, nowMs()});
    return id;
}

void MovieWatchdog::unwatch(quint64 id)
{
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_watched, [id](const Watched& w) { return w.id == id; });
    std::erase(m_running, id);
}

void MovieWatchdog::enter(quint64 id)
{
    const std::lock_guard lock(m_mutex);
    m_running.push_back(id);
    for (Watched& w : m_watched)
        if (w.id == id)
            w.lastActive = nowMs();
}

void MovieWatchdog::leave(quint64 id)
{
    if (m_trial == id)
        m_trialExited = true;
    const std::lock_guard lock(m_mutex);
    // The innermost mark of id: marks are left in the order they were made.
    const auto it = std::find(m_running.rbegin(), m_running.rend(), id);
    if (it != m_running.rend())
        m_running.erase(std::next(it).base());
}

void MovieWatchdog::setInterrupted(quint64 id, bool interrupted)
{
    const std::lock_guard lock(m_mutex);
    for (const Watched& w : m_watched)
        if (w.id == id)
            w.engine->setInterrupted(interrupted);
}

void MovieWatchdog::run()
{
    qint64 handled = -1; // the last beat before the silence already dealt with
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        m_wake.wait_for(lock, pollInterval());
        if (m_stopping)
            break;
        const qint64 last = m_lastBeat;
        if (last == handled || nowMs() - last <= m_boundMs)
            continue;
        handled = last;
        lock.unlock();
        interruptStall(last);
        lock.lock();
    }
}

void MovieWatchdog::interruptStall(qint64 stalledBeat)
{
    // The marked scripts first, innermost first; then the engine of the last event; then the
    // others, most recently active first.
    std::vector<quint64> candidates;
    {
        const std::lock_guard lock(m_mutex);
        for (auto it = m_running.rbegin(); it != m_running.rend(); ++it)
            if (std::find(candidates.begin(), candidates.end(), *it) == candidates.end())
                candidates.push_back(*it);
        const QJSEngine* lastEvent = m_lastEventEngine.load(std::memory_order_relaxed);
        for (const Watched& w : m_watched)
            if (w.engine == lastEvent &&
                std::find(candidates.begin(), candidates.end(), w.id) == candidates.end())
                candidates.push_back(w.id);
        std::vector<Watched> others;
        for (const Watched& w : m_watched)
            if (std::find(candidates.begin(), candidates.end(), w.id) == candidates.end())
                others.push_back(w);
        std::stable_sort(others.begin(), others.end(), [](const Watched& a, const Watched& b) {
            return a.lastActive > b.lastActive;
        });
        for (const Watched& w : others)
            candidates.push_back(w.id);
    }

    for (const quint64 id : candidates) {
        m_trialExited = false;
        m_trial = id;
        setInterrupted(id, true);
        const bool movedOn = waitForProgress(stalledBeat);
        m_trial = 0;
        if (movedOn) {
            qCWarning(lcHosting).nospace()
                << "A movie's script kept the program busy for more than " << m_boundMs.load()
                << " ms and was interrupted";
            emit runaway(id);
            return;
        }
        setInterrupted(id, false);
        const std::lock_guard lock(m_mutex);
        if (m_stopping)
            return;
    }
    qCInfo(lcHosting).nospace() << "The program was busy for more than " << m_boundMs.load()
                                << " ms outside every movie's script";
}

bool MovieWatchdog::waitForProgress(qint64 stalledBeat)
{
    const qint64 until = nowMs() + trialWindow().count();
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_lastBeat != stalledBeat || m_trialExited)
            return true;
        if (nowMs() >= until)
            return false;
        m_wake.wait_for(lock, milliseconds(5));
    }
    return false;
}
