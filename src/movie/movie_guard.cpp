#include "movie/movie_guard.h"

#include "app/contained_path.h"
#include "movie/logging.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>
#include <atomic>
#include <memory>

namespace {

// Refusals logged per movie; a movie that keeps trying is not logged further.
constexpr int kLoggedRefusals = 20;
// A movie folder is searched this deep and this far for a qmldir that names a plugin.
constexpr int kMostFolderEntries = 20000;
constexpr qint64 kMostQmldirBytes = 256 * 1024;
// Refused URLs are turned into this file, which can never exist (/dev/null is no folder).
constexpr const char* kRefusedFile = "/dev/null/refused";

// Qt's QML modules that reach the network, play remote media or write files by themselves,
// beyond the engine's network access manager and the guard's URL checks.
const char* const kRefusedModules[] = {
    "QtMultimedia",     "QtWebSockets",           "QtWebView",
    "QtWebEngine",      "QtWebChannel",           "QtLocation",
    "QtCore",           "QtRemoteObjects",        "QtQuick/LocalStorage",
    "Qt/labs/settings", "Qt/labs/folderlistmodel"};

// Schemes handed to Qt.openUrlExternally: file (which refused URLs become too) is all that
// passes the URL check; the rest are taken too, should a URL reach the opener unchecked.
const char* const kOpenedSchemes[] = {"file",  "refused", "qrc",       "image", "data",   "http",
                                      "https", "ftp",     "sftp",      "ssh",   "smb",    "mailto",
                                      "tel",   "sms",     "irc",       "news",  "magnet", "ws",
                                      "wss",   "about",   "javascript"};

QString QtModulesFolder()
{
    return QFileInfo(QLibraryInfo::path(QLibraryInfo::QmlImportsPath)).canonicalFilePath();
}

// True when a qmldir file names a plugin ("plugin" or "optional plugin" lines): native code.
bool NamesPlugin(const QString& qmldir)
{
    QFile file(qmldir);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.read(kMostQmldirBytes);
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.value(0) == "plugin" ||
            (words.value(0) == "optional" && words.value(1) == "plugin"))
            return true;
    }
    return false;
}

// Counts a movie's refusals and logs the first ones; shared with the network managers, which
// may live on other threads.
class RefusalLog {
public:
    void note(const QString& what)
    {
        const int count = ++m_count;
        if (count <= kLoggedRefusals)
            qCWarning(lcMovie).noquote() << "A movie was refused:" << what;
        if (count == kLoggedRefusals)
            qCWarning(lcMovie) << "Further refusals of this movie are not logged.";
    }
    void reset() { m_count = 0; }
    int count() const { return m_count; }

private:
    std::atomic<int> m_count{0};
};

class RefusingNetworkAccessManager final : public QNetworkAccessManager {
public:
    RefusingNetworkAccessManager(std::shared_ptr<RefusalLog> log, QObject* parent)
        : QNetworkAccessManager(parent), m_log(std::move(log))
    {}

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override
    {
        Q_UNUSED(outgoingData);
        m_log->note(QStringLiteral("network request %1").arg(request.url().toString()));
        // A scheme no backend serves: the reply fails at once with "protocol unknown".
        return QNetworkAccessManager::createRequest(
            op, QNetworkRequest(QUrl(QStringLiteral("refused:"))), nullptr);
    }

private:
    std::shared_ptr<RefusalLog> m_log;
};

class RefusingNetworkFactory final : public QObject, public QQmlNetworkAccessManagerFactory {
public:
    RefusingNetworkFactory(std::shared_ptr<RefusalLog> log, QObject* parent)
        : QObject(parent), m_log(std::move(log))
    {}
    // Called on any of the engine's threads.
    QNetworkAccessManager* create(QObject* parent) override
    {
        return new RefusingNetworkAccessManager(m_log, parent);
    }

private:
    std::shared_ptr<RefusalLog> m_log;
};

} // namespace

// Takes every URL the engine is about to load or resolve; called on the engine's loader thread
// as well as on the user-interface thread.
class MovieUrlInterceptor final : public QObject, public QQmlAbstractUrlInterceptor {
public:
    explicit MovieUrlInterceptor(QObject* parent)
        : QObject(parent), m_log(std::make_shared<RefusalLog>()), m_qtModules(QtModulesFolder())
    {}

    QUrl intercept(const QUrl& url, DataType type) override
    {
        const QString why = refusal(url, type);
        if (why.isEmpty())
            return url;
        m_log->note(QStringLiteral("%1 (%2)").arg(url.toString(), why));
        // A local file that cannot exist: the engine fails it at once, on the thread that asked.
        // A scheme of its own would send the type loader to the network manager, whose late
        // failure may reach a component cache the next movie has already cleared.
        return QUrl::fromLocalFile(QLatin1String(kRefusedFile));
    }

    void setFolder(const QString& folder)
    {
        const QMutexLocker lock(&m_lock);
        m_folder = folder;
        m_log->reset();
    }

    std::shared_ptr<RefusalLog> log() const { return m_log; }
    const QString& qtModules() const { return m_qtModules; }

private:
    QString folder() const
    {
        const QMutexLocker lock(&m_lock);
        return m_folder;
    }

    // Why the URL is refused; empty when it may be used.
    QString refusal(const QUrl& given, DataType type) const
    {
        if (given.isEmpty())
            return {};
        const QString scheme = given.scheme().toLower();
        if (scheme == QLatin1String("qrc") || scheme == QLatin1String("refused"))
            return {}; // nothing serves these
        if (scheme == QLatin1String("file") && given.path() == QLatin1String(kRefusedFile))
            return {}; // refused already: nothing loads it
        if (scheme == QLatin1String("image"))
            return type == UrlString ? QString() : QStringLiteral("a picture is no code");
        const QString movieFolder = folder();
        QUrl url = given;
        if (url.isRelative()) {
            if (movieFolder.isEmpty())
                return QStringLiteral("no movie is loaded");
            url = QUrl::fromLocalFile(movieFolder + QLatin1Char('/')).resolved(given);
        } else if (scheme != QLatin1String("file")) {
            return QStringLiteral("movies reach local files only");
        }
        if (!url.host().isEmpty())
            return QStringLiteral("movies reach local files only");
        const QString path = QDir::cleanPath(url.toLocalFile());
        if (!movieFolder.isEmpty() && IsBeneath(movieFolder, path)) {
            if (type == QmldirFile && NamesPlugin(path))
                return QStringLiteral("the qmldir names a plugin: movies bring no native code");
            return {};
        }
        if (!m_qtModules.isEmpty() && IsBeneath(m_qtModules, path)) {
            for (const char* module : kRefusedModules)
                if (IsBeneath(moduleFolder(module), path))
                    return QStringLiteral("the module %1 is not for movies")
                        .arg(QLatin1String(module));
            return {};
        }
        return QStringLiteral("outside the movie's folder");
    }

    QString moduleFolder(const char* module) const
    {
        return m_qtModules + QLatin1Char('/') + QLatin1String(module);
    }

    std::shared_ptr<RefusalLog> m_log;
    const QString m_qtModules;
    mutable QMutex m_lock;
    QString m_folder;
};

namespace {

// Takes Qt.openUrlExternally's URLs while any guard exists, and opens nothing.
class ExternalOpenRefuser final : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl& url)
    {
        qCWarning(lcMovie).noquote()
            << "A movie was refused opening" << url.toString() << "outside the program.";
    }
};

int g_guards = 0;
ExternalOpenRefuser* g_refuser = nullptr;

void TakeExternalOpening()
{
    if (g_guards++ > 0)
        return;
    g_refuser = new ExternalOpenRefuser;
    for (const char* scheme : kOpenedSchemes)
        QDesktopServices::setUrlHandler(QLatin1String(scheme), g_refuser, "open");
}

void ReleaseExternalOpening()
{
    if (--g_guards > 0)
        return;
    for (const char* scheme : kOpenedSchemes)
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    delete g_refuser;
    g_refuser = nullptr;
}

} // namespace

MovieGuard::MovieGuard(QQmlEngine& engine) : m_interceptor(new MovieUrlInterceptor(&engine))
{
    engine.addUrlInterceptor(m_interceptor);
    engine.setNetworkAccessManagerFactory(
        new RefusingNetworkFactory(m_interceptor->log(), &engine));
    // Modules come from Qt's own folders (and its resources) only: not from the program's
    // folder, nor from folders the environment names.
    QStringList imports;
    for (const QString& path : engine.importPathList())
        if (path.startsWith(QLatin1String("qrc:")) || path.startsWith(QLatin1Char(':')) ||
            (!m_interceptor->qtModules().isEmpty() && IsBeneath(m_interceptor->qtModules(), path)))
            imports.append(path);
    engine.setImportPathList(imports);
    TakeExternalOpening();
}

MovieGuard::~MovieGuard()
{
    ReleaseExternalOpening();
}

bool MovieGuard::setFolder(const QString& folder)
{
    const QString real = folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath();
    m_interceptor->setFolder(real);
    if (real.isEmpty())
        return true;
    QDirIterator it(real, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    for (int seen = 0; it.hasNext() && seen < kMostFolderEntries; ++seen) {
        const QString qmldir = it.next();
        if (it.fileName() == QLatin1String("qmldir") && NamesPlugin(qmldir)) {
            qCWarning(lcMovie).noquote() << "A movie was refused:" << qmldir
                                         << "names a plugin; movies bring no native code.";
            m_interceptor->setFolder(QString());
            return false;
        }
    }
    return true;
}

int MovieGuard::refusals() const
{
    return m_interceptor->log()->count();
}

#include "movie_guard.moc"
