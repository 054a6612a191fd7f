/*
 * Runs one game inside the runner process and speaks for it to the host over the record endpoint.
 * Records arrive through handle, which loads a game once (a QtQuick movie or a plugin widget),
 * forwards calls, replays input into QtGui and follows the host's geometry and visibility. Calls
 * the game makes outward go to the host as GameCall records that wait without a time bound for
 * their reply. Paints under the top window are caught by the event filter and gathered into a
 * dirty region and a stale region for each slot. They are drawn at most every 16 ms into one of
 * two shared frame slots, and a slot is drawn again only after the host acknowledges it.
 */
#include "gamerunner/runner_session.h"

#include "gameproc/input.h"
#include "gamerunner/proxy_framework.h"
#include "hosting/logging.h"
#include "movie/image_provider.h"
#include "movie/movie_player.h"
#include "platform/game_plugin.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <QWindow>
#include <stdexcept>
#include <trellis/game_area.h>
#include <unistd.h>

using namespace gameproc;

// QtGui's own entry points for input as the window system would deliver it (hover, grabs,
// double clicks and focus follow as for real input).
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);

namespace {
// The shortest gap between two frames; scheduleFrame measures it from the last frame actually
// sent.
constexpr int kFrameIntervalMs = 16;
constexpr int kAliveIntervalMs = 1000;

// Replays every call the game makes to its host; a refusal throws as the host's object would.
class HostRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
} // namespace

RunnerSession::RunnerSession(int socketFd, std::unique_ptr<SharedFrames> frames, Confine confine)
    : m_end(socketFd), m_frames(std::move(frames)), m_confine(std::move(confine)),
      m_top(std::make_unique<QWidget>())
{
    m_clock.start();
    m_sinceFrame.start();
    m_top->setObjectName(QStringLiteral("runnerWindow"));
    // Parts no widget paints stay transparent in the frames, because sendFrame clears each stale
    // area to transparent before rendering into it.
    m_top->setAttribute(Qt::WA_TranslucentBackground);
    m_top->setWindowFlag(Qt::FramelessWindowHint);
    m_top->resize(640, 480);
    m_top->show();
    // Single-shot, and scheduleFrame starts it only when it is not already running, so all paints
    // within one interval share a single frame.
    m_frameTimer.setSingleShot(true);
    connect(&m_frameTimer, &QTimer::timeout, this, &RunnerSession::sendFrame);
    // Application-wide, so the paints of every widget under the top window pass through
    // eventFilter.
    qApp->installEventFilter(this);

    m_end.setHandler([this](const Record& record) { handle(record); });
    // The host has gone: nothing is left to do.
    connect(&m_end, &Endpoint::broken, qApp, [] { QCoreApplication::exit(0); });
    // The first record the runner sends: the host learns the protocol version and this process's
    // id before anything else arrives.
    m_end.send(Record{RecordType::Hello, 0, {qint64(kProtocolVersion), qint64(getpid())}});
    // The host ends a runner that stays silent past its bound: an event loop that still turns
    // says so even while the game shows nothing new.
    m_aliveTimer.setInterval(kAliveIntervalMs);
    connect(&m_aliveTimer, &QTimer::timeout, this, [this] {
        m_end.send(Record{RecordType::Alive, 0, {}});
    });
    m_aliveTimer.start();
    // Most games are movies: the player and the QtQuick module are made ready while the host
    // waits for "Play". No game code runs before the load.
    QTimer::singleShot(0, this, [this] {
        // When a Load was handled first, the warm-up is skipped, so a plugin game that has removed
        // the player does not get it back.
        if (!m_loaded)
            prepareMoviePlayer();
    });
}

void RunnerSession::prepareMoviePlayer()
{
    // Called both by the warm-up and by a movie load; the second call keeps the player made by the
    // first.
    if (m_movie)
        return;
    // Made before the player, because the player is given its address.
    m_watchdog = std::make_unique<MovieWatchdog>();
    m_movie = new MoviePlayer(m_top.get(), m_watchdog.get());
    m_movie->engine()->setNetworkAccessManagerFactory(&m_noNetwork);
    m_movie->hide();
    QQmlComponent warmUp(m_movie->engine());
    // Compiling a one-item scene imports the QtQuick module now, so the first movie does not pay
    // for it; the object created is deleted at once.
    warmUp.setData("import QtQuick\nItem {}\n", QUrl());
    delete warmUp.create();
}

RunnerSession::~RunnerSession()
{
    // Removes the application-wide filter installed by the constructor, so later paints no longer
    // reach this session.
    qApp->removeEventFilter(this);
}

void RunnerSession::handle(const Record& record)
{
    switch (record.type) {
    case RecordType::Load:
        load(record);
        break;
    case RecordType::Call:
        call(record);
        break;
    case RecordType::Input:
        input(record);
        break;
    case RecordType::Geometry:
        resizeGame(QSize(record.arg(0).toInt(), record.arg(1).toInt()));
        break;
    case RecordType::Visibility:
        // The game itself stays as it is (hiding it would drop a movie's scene): only the
        // frames wait while the host does not show them, and the whole picture follows.
        m_hostShows = record.arg(0).toBool();
        if (m_hostShows) {
            // Frames are skipped while the host does not show them, so the whole window is drawn
            // again into both slots.
            m_dirty = QRegion(m_top->rect());
            m_slotStale[0] += m_dirty;
            m_slotStale[1] += m_dirty;
            scheduleFrame();
        }
        break;
    case RecordType::FrameAck: {
        const int slot = record.arg(0).toInt();
        // Any other slot number is ignored; a frame still waiting for a free slot is scheduled
        // again.
        if (slot == 0 || slot == 1)
            m_slotBusy[slot] = false;
        if (!m_dirty.isEmpty())
            scheduleFrame();
        break;
    }
    case RecordType::Unload:
        if (m_movie)
            m_movie->Stop();
        // The reply is sent before the event loop is told to end.
        m_end.reply(record.id, {});
        QCoreApplication::exit(0);
        break;
    default:
        // Only records that carry an id wait for an answer; those without one are dropped.
        if (record.id != 0)
            m_end.refuse(record.id, QStringLiteral("the runner does not take this record"));
        break;
    }
}

void RunnerSession::load(const Record& record)
{
    if (m_loaded) {
        m_end.refuse(record.id, QStringLiteral("a game is loaded already"));
        return;
    }
    // Set before anything can fail, so a load that throws still refuses every later one.
    m_loaded = true;
    const QVariantMap request = record.arg(0).toMap();
    const QString kind = request.value(QStringLiteral("kind")).toString();
    const QString programFolder = request.value(QStringLiteral("programFolder")).toString();
    const QSize size(request.value(QStringLiteral("width")).toInt(),
                     request.value(QStringLiteral("height")).toInt());
    // The screen size is fixed at 1280x1024; only the dots per inch come from the request, and 96
    // is used when they are missing.
    m_screen = std::make_unique<FixedScreenInfo>(
        QSize(1280, 1024), request.value(QStringLiteral("dpiX"), 96).toDouble(),
        request.value(QStringLiteral("dpiY"), 96).toDouble());
    // The second confinement runs before any of the game's files are loaded, naming the game's
    // folder and the program's folder.
    if (m_confine)
        m_confine(RunnerNeeds{request.value(QStringLiteral("folder")).toString(), programFolder});
    try {
        if (kind == QLatin1String("movie") || kind == QLatin1String("instructions")) {
            prepareMoviePlayer();
            const int watchdogMs = request.value(QStringLiteral("watchdogMs")).toInt();
            // A watchdogMs that is missing, zero or negative falls back to the watchdog's default
            // bound.
            m_watchdog->setBound(std::chrono::milliseconds(
                watchdogMs > 0 ? watchdogMs : MovieWatchdog::kDefaultBound.count()));
            m_movie->setObjectName(QStringLiteral("ShockwaveFlash1"));
            InstallMoviePictures(*m_movie->engine(), this, programFolder);
            if (kind == QLatin1String("instructions"))
                m_movie->engine()->rootContext()->setContextProperty(
                    QStringLiteral("language"), request.value(QStringLiteral("language")));
            connect(m_movie, &MoviePlayer::FlashCall, this, &RunnerSession::onFlashCall);
            // QML warnings during play reach the host as script errors marked as not loading.
            connect(m_movie->engine(), &QQmlEngine::warnings, this,
                    [this](const QList<QQmlError>& warnings) {
                        for (const QQmlError& warning : warnings)
                            sendScriptError(warning, false);
                    });
            connect(m_movie, &MoviePlayer::scriptRunaway, this, [this] {
                m_end.send(Record{RecordType::Runaway, 0, {}});
            });
            resizeGame(size);
            m_movie->show();
            m_movie->setMovie(request.value(QStringLiteral("file")).toString());
            // Errors met while loading go to the host marked as loading, then the load is refused
            // with a fixed text.
            if (!m_movie->isLoaded()) {
                for (const QQmlError& error : m_movie->errors())
                    sendScriptError(error, true);
                throw std::runtime_error("the movie does not play");
            }
            m_movie->setFocus();
        } else if (kind == QLatin1String("plugin")) {
            // A plugin game has no use for the movie player made at start, so it is removed.
            delete m_movie.data();
            const LoadedGameArea loaded =
                CreateGameArea(request.value(QStringLiteral("folder")).toString(),
                               request.value(QStringLiteral("component")).toString(),
                               request.value(QStringLiteral("className")).toString(), m_top.get());
            m_plugin = loaded.widget;
            m_area = loaded.area;
            m_plugin->setObjectName(QStringLiteral("m_GameControl"));
            resizeGame(size);
            // The framework's members call askHost, so a host refusal surfaces as an exception
            // thrown into the plugin's code.
            m_framework = new ProxyFramework(
                [this](const QString& member, const QVariantList& args) {
                    return askHost(member, args);
                },
                *m_screen, this);
            // The plugin widget receives its framework object through this dynamic property.
            m_plugin->setProperty("CogwellFrameWork", QVariant::fromValue<QObject*>(m_framework));
            m_plugin->show();
            m_plugin->setFocus();
        } else {
            throw std::runtime_error("unknown kind of game");
        }
    } catch (const std::exception& error) {
        // An exception from any step becomes the text of the refusal, and the runner goes on
        // running without a game.
        m_end.refuse(record.id, QString::fromUtf8(error.what()));
        return;
    }
    m_top->activateWindow();
    m_end.reply(record.id, true);
}

void RunnerSession::call(const Record& record)
{
    const QString kind = record.arg(0).toString();
    try {
        // With no movie player, error stays empty, so the reply is an empty string.
        if (kind == QLatin1String("flash")) {
            QString error;
            const QString reply =
                m_movie ? m_movie->CallFunction(record.arg(1).toString(), &error) : QString();
            if (error.isEmpty())
                m_end.reply(record.id, reply);
            else
                m_end.refuse(record.id, error);
        } else if (kind == QLatin1String("message") && m_area) {
            m_end.reply(record.id,
                        m_area->Message(record.arg(1).toString(), record.arg(2), record.arg(3)));
        } else {
            // Any other kind, or a message that arrives before a plugin is loaded, gets an empty
            // reply rather than a refusal.
            m_end.reply(record.id, {});
        }
    } catch (const std::exception& error) {
        m_end.refuse(record.id, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        // Anything thrown that is not a std::exception still answers the host, with a fixed text.
        m_end.refuse(record.id, QStringLiteral("The game failed."));
    }
}

void RunnerSession::sendScriptError(const QQmlError& error, bool loading)
{
    m_end.send(Record{RecordType::ScriptError,
                      0,
                      {error.url().toString(), error.line(), error.description(), loading}});
}

QVariant RunnerSession::askHost(const QString& member, const QVariantList& args)
{
    QVariantList callArgs{member};
    callArgs.append(args);
    // The host may keep a dialog open as long as the player likes: no bound here.
    const Endpoint::Result result = m_end.call(RecordType::GameCall, callArgs, -1);
    if (result.outcome == Endpoint::Outcome::Replied)
        return result.value;
    // Any outcome other than a reply throws with the endpoint's error text; ProxyFramework lets it
    // reach the game everywhere except in its skin members.
    throw HostRefused(result.error.toStdString());
}

void RunnerSession::onFlashCall(const QString& request)
{
    const Endpoint::Result result =
        m_end.call(RecordType::GameCall, {QStringLiteral("flash"), request}, -1);
    // The movie may have gone during the wait; after a refusal no return value is set.
    if (m_movie && result.ok())
        m_movie->SetReturnValue(result.value.toString());
}

QImage RunnerSession::NamedPicture(const QString& name)
{
    const Endpoint::Result result =
        m_end.call(RecordType::GameCall, {QStringLiteral("SkinPicture"), name}, -1);
    // A refused or failed call gives a null image rather than throwing.
    return result.ok() ? result.value.value<QImage>() : QImage();
}

void RunnerSession::resizeGame(const QSize& size)
{
    // A size with no area, or one beyond the shared frame's limits, is ignored and leaves the
    // window as it was.
    if (!size.isValid() || size.isEmpty() || size.width() > SharedFrames::kMaxWidth ||
        size.height() > SharedFrames::kMaxHeight)
        return;
    m_top->resize(size);
    if (m_movie)
        m_movie->setGeometry(QRect(QPoint(0, 0), size));
    if (m_plugin)
        m_plugin->setGeometry(QRect(QPoint(0, 0), size));
    m_dirty = QRegion(m_top->rect());
    // The stale regions are replaced rather than added to, since nothing outside the new size
    // exists any more and every pixel inside must be drawn again in both slots.
    m_slotStale[0] = m_slotStale[1] = m_dirty;
    scheduleFrame();
}

void RunnerSession::input(const Record& record)
{
    // Input that arrives before the window has a native handle is dropped.
    QWindow* window = m_top->windowHandle();
    if (!window)
        return;
    // Fields by position: 1 and 2 the point, 3 the button, 4 the buttons held, 5 the modifiers, 6
    // the key, 7 the text, 8 autorepeat, 9 and 10 the wheel delta; a field the record lacks reads
    // as zero.
    const auto kind = InputKind(record.arg(0).toInt());
    const QPointF local(record.arg(1).toDouble(), record.arg(2).toDouble());
    const auto button = Qt::MouseButton(record.arg(3).toInt());
    const auto buttons = Qt::MouseButtons(record.arg(4).toInt());
    const auto modifiers = Qt::KeyboardModifiers(record.arg(5).toInt());
    // Milliseconds since the session started, so QtGui compares the real gaps between clicks.
    const int time = int(m_clock.elapsed());
    switch (kind) {
    case InputKind::MousePress:
    case InputKind::MouseRelease:
    case InputKind::MouseDoubleClick:
    case InputKind::MouseMove: {
        const QEvent::Type type = kind == InputKind::MousePress     ? QEvent::MouseButtonPress
                                  : kind == InputKind::MouseRelease ? QEvent::MouseButtonRelease
                                                                    : QEvent::MouseMove;
        if (kind == InputKind::MouseDoubleClick)
            break; // the press and release before it make QtGui see the double click
        // A move names no button, only the buttons held.
        qt_handleMouseEvent(window, local, window->mapToGlobal(local.toPoint()), buttons,
                            type == QEvent::MouseMove ? Qt::NoButton : button, type, modifiers,
                            time);
        break;
    }
    case InputKind::Wheel: {
        const QPoint delta(record.arg(9).toInt(), record.arg(10).toInt());
        // The delta is given as the angle delta; the pixel delta stays empty.
        QWheelEvent wheel(local, window->mapToGlobal(local), QPoint(), delta, buttons, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &wheel);
        break;
    }
    case InputKind::KeyPress:
    case InputKind::KeyRelease:
        qt_handleKeyEvent(
            window, kind == InputKind::KeyPress ? QEvent::KeyPress : QEvent::KeyRelease,
            record.arg(6).toInt(), modifiers, record.arg(7).toString(), record.arg(8).toBool(), 1);
        break;
    case InputKind::Leave: {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(window, &leave);
        break;
    }
    case InputKind::FocusIn:
        window->requestActivate();
        break;
    default:
        break;
    }
    // Events that the input posted, such as focus changes, are delivered now rather than on a
    // later turn of the loop.
    QCoreApplication::sendPostedEvents();
}

bool RunnerSession::eventFilter(QObject* watched, QEvent* event)
{
    // m_rendering lets through the paints that render() causes inside sendFrame.
    if (event->type() == QEvent::Paint && !m_rendering && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget == m_top.get() || m_top->isAncestorOf(widget)) {
            // The paint's rectangle is moved into the top window's coordinates: for example, a
            // 10x10 area at (5,5) of a child placed at (100,40) becomes (105,45).
            const QRect area = static_cast<QPaintEvent*>(event)->rect().translated(
                widget->mapTo(m_top.get(), QPoint(0, 0)));
            m_dirty += area;
            m_slotStale[0] += area;
            m_slotStale[1] += area;
            scheduleFrame();
            // Nobody sees this window's own backing store: the frame draws the part again into
            // shared memory, so the paint is not done twice.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void RunnerSession::scheduleFrame()
{
    if (m_frameTimer.isActive())
        return;
    // For example, 5 ms after the last frame the timer waits 11 ms; 30 ms after it, the timer
    // fires at once.
    const int wait = kFrameIntervalMs - int(m_sinceFrame.elapsed());
    m_frameTimer.start(std::max(0, wait));
}

// Draws what was painted since the slot was last drawn into the next free slot and names the
// part that changed since the last frame.
void RunnerSession::sendFrame()
{
    // While hidden, or without shared memory, the dirty parts are kept, so a later frame draws
    // them.
    if (m_dirty.isEmpty() || !m_frames || !m_hostShows)
        return;
    // The slots alternate: the host reads one while the other is drawn.
    const int slot = m_nextSlot;
    if (m_slotBusy[slot])
        return; // sent again once the host gives the slot back
    const QSize size = m_top->size();
    QImage canvas = m_frames->canvas(slot, size);
    if (canvas.isNull())
        return;
    // A slot misses everything painted while the other slot was in use, so it redraws its own
    // stale area; for example, after A is sent in slot 0 and B is painted, slot 1 redraws A and B
    // while the frame names only B.
    const QRect stale = m_slotStale[slot].boundingRect() & m_top->rect();
    const QRect changed = m_dirty.boundingRect() & m_top->rect();
    m_rendering = true;
    {
        QPainter painter(&canvas);
        // Source mode clears the stale rectangle to transparent first, so old pixels do not show
        // through translucent widgets.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(stale, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        m_top->render(&painter, stale.topLeft(), QRegion(stale),
                      QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    m_rendering = false;
    m_slotStale[slot] = QRegion();
    m_dirty = QRegion();
    // A dirty region that lies wholly outside the window leaves nothing to show: the slot is not
    // handed over, and the next frame uses it again.
    if (!changed.isValid())
        return;
    m_slotBusy[slot] = true;
    m_nextSlot = 1 - slot;
    // The interval counts only from frames actually sent.
    m_sinceFrame.restart();
    m_end.send(Record{RecordType::Frame,
                      0,
                      {slot, size.width(), size.height(), changed.x(), changed.y(), changed.width(),
                       changed.height()}});
}
