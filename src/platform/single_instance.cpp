#include "platform/single_instance.h"

#include "platform/logging.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One line each way: the later copy asks, the first copy confirms once it has been told.
constexpr char Request[] = "activate\n";
constexpr char Reply[] = "activated\n";
// A request is one short line; anything longer is not one of ours.
constexpr qint64 MaxRequestBytes = 64;
// A copy that connects but says nothing is dropped after this long.
constexpr int IdleClientMs = 5000;
// Pause between two attempts to reach a copy that does not listen yet.
constexpr int RetryPauseMs = 100;
// Names tried for the fallback folder in the temporary folder before giving up.
constexpr int kFallbackNames = 10;

} // namespace

SingleInstance::SingleInstance(const QString& title, QObject* parent)
    : SingleInstance(title, defaultFolder(), parent)
{}

SingleInstance::SingleInstance(const QString& title, const QString& folder, QObject* parent)
    : QObject(parent), m_folder(folder), m_name(nameForTitle(title))
{
    if (m_folder.isEmpty())
        m_problem = QStringLiteral("No folder for the single-copy lock.");
    else
        QDir().mkpath(m_folder);
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close(); // removes the socket file
    if (m_lock)
        m_lock->unlock();
}

namespace {

// Whether path is a folder (not a link to one) of this user that no one else may enter; a folder
// of the user's own with looser rights is closed first. why tells what is wrong otherwise.
bool isOwnPrivateFolder(const QString& path, QString& why)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0) {
        why = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        why = QStringLiteral("%1 is not a folder").arg(path);
        return false;
    }
    if (info.st_uid != ::getuid()) {
        why = QStringLiteral("%1 belongs to another user (%2)").arg(path).arg(info.st_uid);
        return false;
    }
    if ((info.st_mode & 077) != 0 && ::chmod(name.constData(), 0700) != 0) {
        why = QStringLiteral("%1 is open to other users and cannot be closed").arg(path);
        return false;
    }
    return true;
}

} // namespace

QString SingleInstance::defaultFolder(QString* why)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    // The temporary folder is shared by every user: a name there may already be taken by someone
    // else's file or folder (by mistake or to stop this program). Such a name is passed over.
    const QString base = QDir::tempPath() + QStringLiteral("/trellis-%1").arg(::getuid());
    QStringList problems;
    for (int attempt = 0; attempt < kFallbackNames; ++attempt) {
        const QString folder = attempt == 0 ? base : base + QStringLiteral("-%1").arg(attempt);
        // mkdir, not mkpath: a link in the folder's place must not be followed.
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) {
            problems << QStringLiteral("%1: %2").arg(folder,
                                                     QString::fromLocal8Bit(std::strerror(errno)));
            continue;
        }
        QString problem;
        if (isOwnPrivateFolder(folder, problem))
            return folder;
        qCWarning(lcPlatform) << "single-copy folder passed over:" << problem;
        problems << problem;
    }
    if (why)
        *why =
            QStringLiteral("No private folder for the single-copy lock could be made in %1 (%2).")
                .arg(QDir::tempPath(), problems.join(QStringLiteral("; ")));
    return QString();
}

QString SingleInstance::nameForTitle(const QString& title)
{
    const QString folded = title.toCaseFolded();
    QString readable;
    for (const QChar c : folded) {
        if (readable.size() == 24)
            break;
        if (c.isLetterOrNumber() && c.unicode() < 128)
            readable += c;
    }
    const QByteArray hash =
        QCryptographicHash::hash(folded.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("%1-%2").arg(readable, QString::fromLatin1(hash));
}

QString SingleInstance::lockFilePath() const
{
    return m_folder + QLatin1Char('/') + m_name + QStringLiteral(".lock");
}

QString SingleInstance::socketPath() const
{
    return m_folder + QLatin1Char('/') + m_name + QStringLiteral(".socket");
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

bool SingleInstance::tryBecomePrimary()
{
    if (m_primary)
        return true;
    if (!m_problem.isEmpty())
        return false;
    m_lock = std::make_unique<QLockFile>(lockFilePath());
    // A lock is stale only when its owner no longer runs, never because of its age: the first
    // copy may run for days without touching the file.
    m_lock->setStaleLockTime(0);
    m_primary = m_lock->tryLock(0);
    if (!m_primary) {
        qCDebug(lcPlatform) << "another copy holds" << lockFilePath() << m_lock->error();
        // Only a lock held by a running copy means another copy; a lock file that cannot be made
        // or read is a fault to report, not a reason to end quietly.
        if (m_lock->error() != QLockFile::LockFailedError)
            m_problem = QStringLiteral("The single-copy lock %1 cannot be used (%2).")
                            .arg(lockFilePath(), m_lock->error() == QLockFile::PermissionError
                                                     ? QStringLiteral("no permission")
                                                     : QStringLiteral("unknown error"));
        m_lock.reset();
    }
    return m_primary;
}

void SingleInstance::startListening()
{
    if (!m_primary) {
        qCWarning(lcPlatform) << "only the copy holding the lock listens";
        return;
    }
    if (isListening())
        return;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket file already there was left by a copy that was killed.
    QLocalServer::removeServer(socketPath());
    if (!m_server->listen(socketPath())) {
        qCWarning(lcPlatform) << "cannot listen on" << socketPath() << m_server->errorString();
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QTimer::singleShot(IdleClientMs, socket, &QLocalSocket::abort);
            answer(socket); // the request may have arrived with the connection
        }
    });
}

void SingleInstance::answer(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > MaxRequestBytes)
            socket->abort();
        return;
    }
    const QByteArray line = socket->readLine(MaxRequestBytes + 1);
    if (line != Request) {
        qCDebug(lcPlatform) << "ignoring an unknown request" << line.left(MaxRequestBytes);
        socket->abort();
        return;
    }
    emit activationRequested();
    socket->write(Reply);
    socket->flush();
    socket->disconnectFromServer();
}

bool SingleInstance::ActivatePrevInstance(int timeoutMs)
{
    const QDeadlineTimer deadline(qMax(0, timeoutMs));
    QEventLoop loop;
    QLocalSocket socket;
    QTimer retry;
    retry.setSingleShot(true);
    bool answered = false;
    QByteArray received;

    auto tryAgainOrStop = [&] {
        if (answered || !loop.isRunning())
            return;
        if (deadline.hasExpired()) {
            loop.quit();
            return;
        }
        retry.start(qMin<qint64>(RetryPauseMs, deadline.remainingTime()));
    };
    connect(&retry, &QTimer::timeout, &loop, [&] {
        received.clear();
        socket.abort();
        socket.connectToServer(socketPath());
    });
    connect(&socket, &QLocalSocket::connected, &loop, [&] {
        socket.write(Request);
        socket.flush();
    });
    connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
        received += socket.readAll();
        if (received.contains('\n')) {
            answered = received == Reply;
            if (answered)
                loop.quit();
            else
                socket.abort();
        }
    });
    // A refused or lost connection (the first copy is still starting, or just ended): retry.
    connect(&socket, &QLocalSocket::errorOccurred, &loop, [&] { tryAgainOrStop(); });
    connect(&socket, &QLocalSocket::disconnected, &loop, [&] { tryAgainOrStop(); });
    QTimer stop;
    stop.setSingleShot(true);
    connect(&stop, &QTimer::timeout, &loop, &QEventLoop::quit);

    QTimer::singleShot(0, &loop, [&] {
        stop.start(qMax<qint64>(0, deadline.remainingTime()));
        socket.connectToServer(socketPath());
    });
    loop.exec();
    retry.stop();
    socket.disconnect(&loop);
    socket.abort();
    qCDebug(lcPlatform) << "earlier copy" << (answered ? "answered" : "did not answer");
    return answered;
}
