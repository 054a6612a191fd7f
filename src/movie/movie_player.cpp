#include "movie/movie_player.h"

#include "app/paths.h"
#include "app/regular_file.h"
#include "movie/external_interface.h"
#include "movie/logging.h"
#include "movie/movie_guard.h"
#include "movie/movie_watchdog.h"

#include <QDir>
#include <QFileInfo>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <optional>
#include <utility>

namespace {

// Marks the user-interface thread as running the movie's scripts while it lives, when the
// player is watched.
class RunningScript {
public:
    RunningScript(MovieWatchdog* watchdog, quint64 id)
    {
        if (watchdog)
            m_running.emplace(*watchdog, id);
    }

private:
    std::optional<MovieWatchdog::Running> m_running;
};

} // namespace

MoviePlayer::MoviePlayer(QWidget* parent, MovieWatchdog* watchdog)
    : QQuickWidget(parent), m_watchdog(watchdog)
{
    setResizeMode(QQuickWidget::SizeRootObjectToView);
    QQmlEngine* qml = engine();
    m_guard = std::make_unique<MovieGuard>(*qml);
    qml->setOutputWarningsToStandardError(false);
    connect(qml, &QQmlEngine::warnings, this, [](const QList<QQmlError>& warnings) {
        for (const QQmlError& warning : warnings)
            qCWarning(lcMovie).noquote() << "Movie:" << warning.toString();
    });
    m_interface = new ExternalInterface(*qml, this);
    qml->rootContext()->setContextProperty(QStringLiteral("ExternalInterface"),
                                           QVariant::fromValue(m_interface->scriptObject()));
    connect(m_interface, &ExternalInterface::outgoingCall, this, &MoviePlayer::FlashCall);
    connect(m_interface, &ExternalInterface::idle, this, &MoviePlayer::loadWhenIdle);
    m_engine = qml;
    if (!m_watchdog)
        return;
    m_watchId = m_watchdog->watch(*qml);
    // Emitted on the watchdog's thread: queued to this one.
    connect(m_watchdog, &MovieWatchdog::runaway, this, [this](quint64 id) {
        if (id == m_watchId)
            handleRunaway();
    });
}

MoviePlayer::~MoviePlayer()
{
    if (m_watchdog)
        m_watchdog->unwatch(m_watchId);
    // The interface holds script values of the engine; they go before the engine does.
    setSource(QUrl());
    delete m_interface;
}

void MoviePlayer::setMovie(const QString& path)
{
    m_movie = path;
    m_changePending = true;
    if (m_interface->depth() == 0)
        load();
}

void MoviePlayer::loadWhenIdle()
{
    // The script that made the last call may still be running: replace the movie from the
    // event loop, after it has returned.
    if (m_changePending)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_changePending && m_interface->depth() == 0)
                    load();
            },
            Qt::QueuedConnection);
}

void MoviePlayer::load()
{
    m_changePending = false;
    m_loadError.clear();
    m_interface->clear();
    m_interface->setClosed(false);
    setSource(QUrl());
    engine()->clearComponentCache(); // a movie file changed on disk is read afresh
    engine()->trimComponentCache();
    if (QQuickWindow* window = quickWindow())
        window->releaseResources(); // the old movie's pictures and textures
    // Nothing of the old movie runs any more: the next one may run again.
    engine()->setInterrupted(false);
    if (std::exchange(m_runaway, false))
        emit scriptRunaway();

    const QString file = MovieFile(m_movie);
    if (file.isEmpty()) {
        m_guard->setFolder(QString());
        return;
    }
    if (!QFileInfo(file).isFile()) {
        m_guard->setFolder(QString());
        m_loadError = QStringLiteral("The movie %1 is missing.").arg(m_movie);
        qCWarning(lcMovie).noquote() << m_loadError;
        return;
    }
    if (const std::optional<FileRefusal> refusal = CheckRegularFile(file, FileBound::Movie)) {
        m_loadError =
            QStringLiteral("The movie %1 does not play: %2").arg(m_movie, refusal->reason);
        qCWarning(lcMovie).noquote() << m_loadError;
        return;
    }
    if (!m_guard->setFolder(QFileInfo(file).absolutePath())) {
        m_loadError =
            QStringLiteral("The movie %1 brings native code and does not play.").arg(m_movie);
        qCWarning(lcMovie).noquote() << m_loadError;
        return;
    }
    {
        const RunningScript running(m_watchdog, m_watchId); // its start-up scripts
        setSource(QUrl::fromLocalFile(QDir::cleanPath(QFileInfo(file).absoluteFilePath())));
    }
    if (engine()->isInterrupted())
        handleRunaway();
    if (!rootObject()) {
        QStringList reasons;
        for (const QQmlError& error : errors())
            reasons.append(error.toString());
        m_loadError = QStringLiteral("The movie %1 does not play: %2")
                          .arg(m_movie, reasons.join(QLatin1String("; ")));
        qCWarning(lcMovie).noquote() << m_loadError;
    }
}

void MoviePlayer::Stop()
{
    m_interface->setClosed(true);
    if (QQuickItem* root = rootObject())
        root->setEnabled(false);
}

QString MoviePlayer::CallFunction(const QString& request, QString* error)
{
    QString why;
    QString reply;
    if (!rootObject()) {
        // Usual, not a fault: keys reach the game's player on every screen.
        why = m_loadError.isEmpty() ? QStringLiteral("No movie is loaded.") : m_loadError;
        qCDebug(lcMovie).noquote() << why << request;
    } else {
        {
            const RunningScript running(m_watchdog, m_watchId);
            reply = m_interface->callFunction(request, why);
        }
        if (engine()->isInterrupted()) {
            reply.clear();
            why = runawayError();
            handleRunaway();
        }
        if (!why.isEmpty())
            qCWarning(lcMovie).noquote() << why << request;
    }
    if (error)
        *error = why;
    return reply;
}

QString MoviePlayer::runawayError()
{
    return QStringLiteral("The movie's script ran too long and was stopped.");
}

bool MoviePlayer::HasFunction(const QString& name) const
{
    return rootObject() && m_interface && m_interface->hasFunction(name);
}

void MoviePlayer::SetReturnValue(const QString& reply)
{
    m_interface->setReturnValue(reply);
}

bool MoviePlayer::event(QEvent* event)
{
    // The engine itself is made with this widget as its parent, which sends an event here: the
    // engine is asked for only once it exists.
    if (!m_engine)
        return QQuickWidget::event(event);
    bool handled = false;
    {
        // Input reaches the movie's handlers from here.
        const RunningScript running(m_watchdog, m_watchId);
        handled = QQuickWidget::event(event);
    }
    if (m_engine->isInterrupted())
        handleRunaway();
    return handled;
}

void MoviePlayer::handleRunaway()
{
    if (m_runaway || !engine()->isInterrupted())
        return; // reported twice, or a new movie has been loaded since
    if (!rootObject()) {
        engine()->setInterrupted(false); // no movie was running
        return;
    }
    m_runaway = true;
    qCWarning(lcMovie).noquote()
        << QStringLiteral("The movie %1 kept the program busy for more than %2 ms and was stopped.")
               .arg(m_movie)
               .arg(m_watchdog ? m_watchdog->bound().count() : 0);
    Stop();
    // Unloaded once every call into or out of the movie has returned.
    m_movie = QStringLiteral(".");
    m_changePending = true;
    loadWhenIdle();
}

bool MoviePlayer::isLoaded() const
{
    return rootObject() != nullptr;
}

QString MoviePlayer::MovieFile(const QString& path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("."))
        return {};
    QString file = trimmed;
    if (file.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive))
        file = file.chopped(4) + QLatin1String(".qml");
    return ResolvePath(file);
}
