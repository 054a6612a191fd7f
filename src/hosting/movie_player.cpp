#include "hosting/movie_player.h"

#include "app/paths.h"
#include "hosting/external_interface.h"
#include "hosting/logging.h"

#include <QDir>
#include <QFileInfo>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

MoviePlayer::MoviePlayer(QWidget* parent) : QQuickWidget(parent)
{
    setResizeMode(QQuickWidget::SizeRootObjectToView);
    QQmlEngine* qml = engine();
    qml->setOutputWarningsToStandardError(false);
    connect(qml, &QQmlEngine::warnings, this, [](const QList<QQmlError>& warnings) {
        for (const QQmlError& warning : warnings)
            qCWarning(lcHosting).noquote() << "Movie:" << warning.toString();
    });
    m_interface = new ExternalInterface(*qml, this);
    qml->rootContext()->setContextProperty(QStringLiteral("ExternalInterface"),
                                           QVariant::fromValue(m_interface->scriptObject()));
    connect(m_interface, &ExternalInterface::outgoingCall, this, &MoviePlayer::FlashCall);
    connect(m_interface, &ExternalInterface::idle, this, &MoviePlayer::loadWhenIdle);
}

MoviePlayer::~MoviePlayer()
{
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

    const QString file = MovieFile(m_movie);
    if (file.isEmpty())
        return;
    if (!QFileInfo(file).isFile()) {
        m_loadError = QStringLiteral("The movie %1 is missing.").arg(m_movie);
        qCWarning(lcHosting).noquote() << m_loadError;
        return;
    }
    setSource(QUrl::fromLocalFile(QDir::cleanPath(QFileInfo(file).absoluteFilePath())));
    if (!rootObject()) {
        QStringList reasons;
        for (const QQmlError& error : errors())
            reasons.append(error.toString());
        m_loadError = QStringLiteral("The movie %1 does not play: %2")
                          .arg(m_movie, reasons.join(QLatin1String("; ")));
        qCWarning(lcHosting).noquote() << m_loadError;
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
        qCDebug(lcHosting).noquote() << why << request;
    } else {
        reply = m_interface->callFunction(request, why);
        if (!why.isEmpty())
            qCWarning(lcHosting).noquote() << why << request;
    }
    if (error)
        *error = why;
    return reply;
}

void MoviePlayer::SetReturnValue(const QString& reply)
{
    m_interface->setReturnValue(reply);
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
