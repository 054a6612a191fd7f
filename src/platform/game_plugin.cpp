#include "platform/game_plugin.h"

#include "app/app_error.h"
#include "app/paths.h"
#include "app/regular_file.h"
#include "platform/logging.h"

#include <QEventLoop>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <mutex>
#include <thread>
#include <trellis/game_area.h>

namespace {

using RegisterFunction = int (*)();

[[noreturn]] void fail(int number, const QString& description)
{
    qCWarning(lcPlatform).noquote() << description;
    throw AppError(number, QStringLiteral("CreateGameArea"), description);
}

// What the registration thread shares with the waiting user-interface thread. The thread may
// outlive the wait, so it holds its own reference, and it reaches the wait's event loop only
// under the lock while the wait still runs.
struct Registration {
    std::mutex mutex;
    QEventLoop* wait = nullptr;
    bool finished = false;
    int result = 0;
    QString exception;
};

void runRegistration(RegisterFunction registerServer, const std::shared_ptr<Registration>& state)
{
    int result = -1;
    QString exception;
    try {
        result = registerServer();
    } catch (const std::exception& error) {
        exception = QString::fromLocal8Bit(error.what());
    } catch (...) {
        exception = QStringLiteral("an unknown exception");
    }
    const std::lock_guard lock(state->mutex);
    state->finished = true;
    state->result = result;
    state->exception = exception;
    if (state->wait)
        QMetaObject::invokeMethod(state->wait, &QEventLoop::quit, Qt::QueuedConnection);
}

// Runs DllRegisterServer on a thread of its own and waits at most timeoutMs for it.
void registerComponent(RegisterFunction registerServer, const QString& path, int timeoutMs)
{
    auto state = std::make_shared<Registration>();
    QEventLoop wait;
    state->wait = &wait;
    try {
        std::thread(runRegistration, registerServer, state).detach();
    } catch (const std::system_error& error) {
        fail(GamePluginError::CannotCreate,
             QStringLiteral("The registration of the game's plugin %1 could not be started: %2")
                 .arg(path, QString::fromLocal8Bit(error.what())));
    }
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &wait, &QEventLoop::quit);
    deadline.start(timeoutMs);
    bool finished = false;
    {
        // The thread may have finished already: its quit is then waiting among the posted events.
        const std::lock_guard lock(state->mutex);
        finished = state->finished;
    }
    if (!finished)
        wait.exec(QEventLoop::ExcludeUserInputEvents);

    const std::lock_guard lock(state->mutex);
    state->wait = nullptr;
    if (!state->finished) {
        fail(GamePluginError::CannotCreate,
             QStringLiteral("The registration of the game's plugin %1 did not finish within %2 ms.")
                 .arg(path)
                 .arg(timeoutMs));
    }
    if (!state->exception.isEmpty()) {
        fail(GamePluginError::CannotCreate,
             QStringLiteral("The registration of the game's plugin %1 failed: %2")
                 .arg(path, state->exception));
    }
    if (state->result != 0) {
        fail(GamePluginError::CannotCreate,
             QStringLiteral("The registration of the game's plugin %1 failed with code %2.")
                 .arg(path)
                 .arg(state->result));
    }
    qCDebug(lcPlatform).noquote() << "registered" << path;
}

} // namespace

LoadedGameArea CreateGameArea(const QString& folder, const QString& component,
                              const QString& className, QWidget* parent, int registrationTimeoutMs)
{
    const QString path = ResolvePath(JoinPath(folder, component + QStringLiteral(".so")));
    if (!FileExists(path)) {
        fail(GamePluginError::FileNotFound,
             QStringLiteral("The game's plugin file %1 does not exist.").arg(path));
    }

    if (const std::optional<FileRefusal> refusal = CheckRegularFile(path, FileBound::Library))
        fail(GamePluginError::CannotCreate, refusal->reason);

    // Reading the metadata runs nothing of the library.
    QPluginLoader loader(path);
    loader.setLoadHints(QLibrary::PreventUnloadHint);
    const QJsonObject metaData = loader.metaData();
    if (metaData.isEmpty()) {
        fail(
            GamePluginError::CannotCreate,
            QStringLiteral("The file %1 is not a game plugin: %2").arg(path, loader.errorString()));
    }
    const QString iid = metaData.value(QStringLiteral("IID")).toString();
    if (iid != QLatin1String(TrellisGameAreaFactory_iid)) {
        fail(GamePluginError::CannotCreate,
             QStringLiteral("The game's plugin %1 was built for another version of the game "
                            "interface: it offers \"%2\", the program needs \"%3\".")
                 .arg(path, iid, QLatin1String(TrellisGameAreaFactory_iid)));
    }

    QLibrary library(path);
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load()) {
        fail(GamePluginError::CannotCreate,
             QStringLiteral("The game's plugin %1 could not be loaded: %2")
                 .arg(path, library.errorString()));
    }
    if (auto registerServer =
            reinterpret_cast<RegisterFunction>(library.resolve("DllRegisterServer"))) {
        registerComponent(registerServer, path, registrationTimeoutMs);
    }

    QObject* root = loader.instance();
    if (!root) {
        fail(GamePluginError::CannotCreate,
             QStringLiteral("The game's plugin %1 could not be loaded: %2")
                 .arg(path, loader.errorString()));
    }
    auto* factory = qobject_cast<GameAreaFactory*>(root);
    if (!factory) {
        fail(GamePluginError::CannotCreate,
             QStringLiteral("The game's plugin %1 offers no game-area factory.").arg(path));
    }
    QWidget* widget = nullptr;
    try {
        widget = factory->create(className, parent);
    } catch (const std::exception& error) {
        fail(GamePluginError::CannotCreate,
             QStringLiteral("The game's plugin %1 could not create the class %2: %3")
                 .arg(path, className, QString::fromLocal8Bit(error.what())));
    } catch (...) {
        fail(GamePluginError::CannotCreate,
             QStringLiteral("The game's plugin %1 could not create the class %2.")
                 .arg(path, className));
    }
    if (!widget) {
        fail(GamePluginError::CannotCreate,
             QStringLiteral("The game's plugin %1 does not know the class %2.")
                 .arg(path, className));
    }
    auto* area = qobject_cast<GameArea*>(widget);
    if (!area) {
        delete widget;
        fail(GamePluginError::CannotCreate,
             QStringLiteral("The object of class %2 made by the game's plugin %1 is not a game "
                            "area (%3).")
                 .arg(path, className, QLatin1String(TrellisGameArea_iid)));
    }
    if (widget->parentWidget() != parent)
        widget->setParent(parent);
    qCDebug(lcPlatform).noquote() << "created" << className << "from" << path;
    return {widget, area};
}
