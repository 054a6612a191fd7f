#include "movie/movie_watchdog.h"

#include "movie/logging.h"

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
// An interrupted script throws at once; the window covers the way back to the event loop. A
// silence that outlasts a round is tried again with a longer window (a loaded machine may take
// longer than the first window to unwind), up to the bound.
milliseconds MovieWatchdog::trialWindow(int round) const
{
    const qint64 first = std::clamp<qint64>(m_boundMs / 20, 50, 150);
    return milliseconds(
        std::min<qint64>(first << std::min(round, 8), std::max<qint64>(first, m_boundMs)));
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
    ++m_beats;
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
    qint64 handled = -1; // the last beat before the silence a script was interrupted in
    qint64 silence = -1; // the last beat before the silence being tried
    int round = 0;       // rounds of that silence that moved nothing
    qint64 nextRound = 0;
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        m_wake.wait_for(lock, pollInterval());
        if (m_stopping)
            break;
        const qint64 last = m_lastBeat;
        const qint64 now = nowMs();
        if (silence >= 0 && last != silence) {
            silence = -1;
            ++m_silencesEnded;
        }
        if (last == handled || now - last <= m_boundMs)
            continue;
        if (last != silence) {
            silence = last;
            round = 0;
            nextRound = now;
        }
        if (now < nextRound)
            continue;
        lock.unlock();
        const bool ended = interruptStall(last, round);
        lock.lock();
        if (ended) {
            handled = last;
        } else {
            // Busy outside every script, or a marked script slower to unwind than the window
            // (a loaded machine): that one again after another bound, with a longer window.
            ++round;
            nextRound = nowMs() + m_boundMs;
        }
    }
}

bool MovieWatchdog::interruptStall(qint64 stalledBeat, int round)
{
    // The marked scripts first, innermost first; then the engine of the last event; then the
    // others, most recently active first. Later rounds of one silence try only the marked
    // scripts: the thread is known to be inside them, while an unmarked engine tried for longer
    // would take the blame for the program's own work ending within the window.
    std::vector<quint64> candidates;
    {
        const std::lock_guard lock(m_mutex);
        for (auto it = m_running.rbegin(); it != m_running.rend(); ++it)
            if (std::find(candidates.begin(), candidates.end(), *it) == candidates.end())
                candidates.push_back(*it);
        if (round > 0 && candidates.empty())
            return false;
    }
    if (round == 0) {
        const std::lock_guard lock(m_mutex);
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
        const bool movedOn = waitForProgress(stalledBeat, trialWindow(round));
        m_trial = 0;
        if (movedOn) {
            qCWarning(lcMovie).nospace() << "A movie's script kept the program busy for more than "
                                         << m_boundMs.load() << " ms and was interrupted";
            emit runaway(id);
            return true;
        }
        setInterrupted(id, false);
        const std::lock_guard lock(m_mutex);
        if (m_stopping)
            return false;
    }
    if (round == 0)
        qCInfo(lcMovie).nospace() << "The program was busy for more than " << m_boundMs.load()
                                  << " ms outside every movie's script";
    return false;
}

bool MovieWatchdog::waitForProgress(qint64 stalledBeat, milliseconds window)
{
    const qint64 until = nowMs() + window.count();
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
