#include "hosting/remote_game.h"

#include "app/app_error.h"
#include "gameproc/endpoint.h"
#include "gameproc/frames.h"
#include "gameproc/input.h"
#include "hosting/logging.h"
#include "sandbox/confinement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QProcess>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace gameproc;

namespace {

int g_defaultBoundMs = RemoteGame::kDefaultBoundMs;
int g_runnerMemoryMB = 1024;
// How often the host looks whether a runner between calls has stayed silent past its bound.
constexpr int kHearingIntervalMs = 1000;
// A load may wait for a plugin's registration (up to 10 s) besides the runner's start.
constexpr int kLoadBoundMs = 15000;
constexpr int kNoError = 0;

} // namespace

RemoteGame::RemoteGame(QWidget* parent) : QWidget(parent), m_boundMs(g_defaultBoundMs)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    m_hearing.setInterval(kHearingIntervalMs);
    connect(&m_hearing, &QTimer::timeout, this, &RemoteGame::checkHeard);
}

RemoteGame::~RemoteGame()
{
    m_unloading = true;
    endRunner();
}

QString RemoteGame::runnerProgram()
{
    const QString fromEnvironment = qEnvironmentVariable("TRELLIS_GAME_RUNNER");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString beside =
        QCoreApplication::applicationDirPath() + QStringLiteral("/trellis-game-runner");
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QStringLiteral(TRELLIS_STAGED_RUNNER);
}

void RemoteGame::setDefaultBound(int ms)
{
    g_defaultBoundMs = ms;
}

void RemoteGame::setRunnerMemoryMB(int megabytes)
{
    g_runnerMemoryMB = megabytes;
}

namespace {

// Said once per program run: a kernel without Landlock or seccomp still runs each game in a
// process of its own, with no new privileges and its limits, but the game may then read, or
// connect to, more than its folder.
void ReportMissingConfinement()
{
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    QStringList missing;
    if (sandbox::landlockAbi() <= 0)
        missing << QStringLiteral("Landlock (file and network rules)");
    if (!sandbox::seccompAvailable())
        missing << QStringLiteral("seccomp (system-call filter)");
    if (!missing.isEmpty())
        qCWarning(lcHosting).noquote()
            << "Games run in their own process without" << missing.join(QStringLiteral(" and "))
            << "- this kernel does not offer it";
}

} // namespace

bool RemoteGame::start(const RunnerReach& reach)
{
    if (m_process || m_failed)
        return !m_failed;
    m_reach = reach;
    ReportMissingConfinement();
    QString error;
    m_frames = SharedFrames::create(&error);
    m_temp =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/trellis-game-XXXXXX"));
    if (!m_temp->isValid())
        error = QStringLiteral("no temporary folder: ") + m_temp->errorString();
    int fds[2] = {-1, -1};
    if (!m_frames || !m_temp->isValid() ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
        fail(Failure::Crashed, QStringLiteral("The game runner could not be prepared: %1")
                                   .arg(error.isEmpty() ? QStringLiteral("no socket") : error));
        return false;
    }
    const int childSocket = fds[1];
    const int framesFd = m_frames->fd();
    m_end = std::make_unique<Endpoint>(fds[0]);
    m_end->setHandler([this](const Record& record) { handle(record); });
    connect(m_end.get(), &Endpoint::broken, this, [this](const QString& why) {
        if (!m_unloading)
            fail(Failure::Crashed, why);
    });

    auto* process = new QProcess(this);
    m_process = process;
    process->setProgram(runnerProgram());
    process->setArguments({QStringLiteral("--socket"), QString::number(childSocket),
                           QStringLiteral("--frames"), QString::number(framesFd),
                           QStringLiteral("--temp"), m_temp->path(), QStringLiteral("--memory-mb"),
                           QString::number(g_runnerMemoryMB)});
    if (!reach.gameFolder.isEmpty())
        process->setArguments(process->arguments()
                              << QStringLiteral("--game") << reach.gameFolder
                              << QStringLiteral("--program") << reach.programFolder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // The runner inherits exactly its two descriptors (every other one is close-on-exec).
    process->setChildProcessModifier([childSocket, framesFd] {
        ::fcntl(childSocket, F_SETFD, 0);
        ::fcntl(framesFd, F_SETFD, 0);
    });
    connect(process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        if (!m_unloading)
            fail(Failure::Crashed, status == QProcess::CrashExit
                                       ? QStringLiteral("The game runner crashed.")
                                       : QStringLiteral("The game runner ended (%1).").arg(code));
    });
    connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            fail(Failure::Crashed,
                 QStringLiteral("The game runner %1 could not be started.").arg(runnerProgram()));
    });
    process->start();
    ::close(childSocket);
    return !m_failed;
}

void RemoteGame::endRunner()
{
    if (m_end)
        m_end->shutDown(QStringLiteral("the game was ended"));
    if (m_process) {
        QProcess* process = m_process;
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning) {
            // Killed, never waited for: the kernel reaps it as the object goes.
            process->kill();
            process->waitForFinished(1000);
        }
        process->deleteLater();
        m_process = nullptr;
    }
    // Whatever the game left there goes with it.
    m_temp.reset();
}

void RemoteGame::checkHeard()
{
    if (m_failed || m_unloading || m_servingCalls > 0 || !m_end)
        return;
    // What arrived while this program was busy counts: read it before judging the silence.
    m_end->pump();
    if (m_failed || !m_end || m_heard.elapsed() <= m_boundMs)
        return;
    fail(Failure::Hung, QStringLiteral("The game gave no answer for %1 seconds.")
                            .arg(double(m_heard.elapsed()) / 1000.0, 0, 'f', 1));
}

void RemoteGame::fail(Failure failure, const QString& detail)
{
    if (m_failed)
        return;
    m_failed = true;
    qCWarning(lcHosting).noquote() << "game runner failed:" << detail;
    endRunner();
    QMetaObject::invokeMethod(
        this, [this, failure, detail] { emit failed(failure, detail); }, Qt::QueuedConnection);
}

QVariantList RemoteGame::callRunner(int type, const QVariantList& args, int boundMs, bool* ok,
                                    QString* refusal)
{
    *ok = false;
    if (m_failed || !m_process || !m_end)
        return {};
    const Endpoint::Result result = m_end->call(RecordType(type), args, boundMs);
    m_heard.restart();
    switch (result.outcome) {
    case Endpoint::Outcome::Replied:
        *ok = true;
        return {result.value};
    case Endpoint::Outcome::Refused:
        if (refusal)
            *refusal = result.error;
        return {};
    case Endpoint::Outcome::TimedOut:
        fail(Failure::Hung, QStringLiteral("The game gave no answer for %1 seconds.")
                                .arg(double(boundMs) / 1000.0));
        return {};
    case Endpoint::Outcome::Broken:
        if (!m_unloading)
            fail(Failure::Crashed, result.error);
        return {};
    }
    return {};
}

void RemoteGame::load(QVariantMap request)
{
    request.insert(QStringLiteral("width"), width());
    request.insert(QStringLiteral("height"), height());
    const int watchdogMs = request.value(QStringLiteral("watchdogMs")).toInt();
    if (watchdogMs > 0)
        m_boundMs = std::max(m_boundMs, watchdogMs * 3 + 1000);
    if (!m_process)
        start({request.value(QStringLiteral("folder")).toString(),
               request.value(QStringLiteral("programFolder")).toString()});
    bool ok = false;
    QString refusal;
    callRunner(int(RecordType::Load), {request}, std::max(kLoadBoundMs, m_boundMs), &ok, &refusal);
    if (ok)
        return;
    throw AppError(kNoError, QStringLiteral("RemoteGame"),
                   refusal.isEmpty() ? QStringLiteral("The game runner stopped.") : refusal);
}

QVariant RemoteGame::message(const QString& cmd, const QVariant& info1, const QVariant& info2)
{
    bool ok = false;
    QString refusal;
    const QVariantList reply =
        callRunner(int(RecordType::Call), {QStringLiteral("message"), cmd, info1, info2}, m_boundMs,
                   &ok, &refusal);
    if (!refusal.isEmpty())
        throw AppError(kNoError, QStringLiteral("GameArea.Message"), refusal);
    return reply.value(0);
}

QString RemoteGame::callFunction(const QString& request, QString* error)
{
    bool ok = false;
    QString refusal;
    const QVariantList reply = callRunner(int(RecordType::Call), {QStringLiteral("flash"), request},
                                          m_boundMs, &ok, &refusal);
    if (error)
        *error = ok ? QString()
                    : (refusal.isEmpty() ? QStringLiteral("The game runner stopped.") : refusal);
    return reply.value(0).toString();
}

void RemoteGame::unload()
{
    if (m_unloading)
        return;
    m_unloading = true;
    if (m_end && !m_failed) {
        bool ok = false;
        // A short wait: the runner stops its movie and ends; it is killed in any case.
        callRunner(int(RecordType::Unload), {}, std::min(m_boundMs, 1000), &ok, nullptr);
    }
    endRunner();
}

void RemoteGame::handle(const Record& record)
{
    m_heard.restart();
    switch (record.type) {
    case RecordType::GameCall: {
        GameCallAnswer answer;
        const QString member = record.arg(0).toString();
        ++m_servingCalls;
        emit gameCall(member, record.args.mid(1), answer);
        --m_servingCalls;
        m_heard.restart(); // the runner waited for the answer, silent by right
        if (!m_end)
            return;
        if (answer.error.isEmpty())
            m_end->reply(record.id, answer.value);
        else
            m_end->refuse(record.id, answer.error);
        break;
    }
    case RecordType::Frame:
        showFrame(record);
        break;
    case RecordType::Runaway:
        emit runaway();
        break;
    case RecordType::Log:
        qCInfo(lcHosting).noquote() << "game runner:" << record.arg(1).toString();
        break;
    case RecordType::Hello:
        m_ready = true;
        m_hearing.start();
        emit ready();
        break;
    case RecordType::Alive:
        break;
    case RecordType::ScriptError:
        emit scriptError(QUrl(record.arg(0).toString()), record.arg(1).toInt(),
                         record.arg(2).toString(), record.arg(3).toBool());
        break;
    default:
        if (record.id != 0 && m_end)
            m_end->refuse(record.id, QStringLiteral("the host does not take this record"));
        break;
    }
}

void RemoteGame::showFrame(const Record& record)
{
    const int slot = record.arg(0).toInt();
    const QSize size(record.arg(1).toInt(), record.arg(2).toInt());
    const QRect dirty(record.arg(3).toInt(), record.arg(4).toInt(), record.arg(5).toInt(),
                      record.arg(6).toInt());
    if (!SharedFrames::fits(slot, size, dirty)) {
        fail(Failure::Crashed, QStringLiteral("The game runner sent a frame that does not fit."));
        return;
    }
    // The slot is shown in place until the next frame arrives; the one shown before goes back.
    if (m_shownSlot >= 0 && m_shownSlot != slot)
        m_end->send(Record{RecordType::FrameAck, 0, {m_shownSlot}});
    m_shownSlot = slot;
    m_frame = m_frames->view(slot, size);
    ++m_framesShown;
    if (size == this->size())
        update(dirty);
    else
        update();
    emit frameShown();
}

void RemoteGame::paintEvent(QPaintEvent* event)
{
    if (m_frame.isNull())
        return;
    QPainter painter(this);
    if (m_frame.size() == size()) {
        painter.drawImage(event->rect(), m_frame, event->rect());
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), m_frame);
    }
}

void RemoteGame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_end && !m_failed)
        m_end->send(Record{RecordType::Geometry, 0, {width(), height()}});
}

void RemoteGame::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_end && !m_failed)
        m_end->send(Record{RecordType::Visibility, 0, {true}});
}

void RemoteGame::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_end && !m_failed)
        m_end->send(Record{RecordType::Visibility, 0, {false}});
}

void RemoteGame::sendInput(int kind, const QVariantList& rest)
{
    if (!m_end || m_failed)
        return;
    QVariantList args{kind};
    args.append(rest);
    m_end->send(Record{RecordType::Input, 0, args});
}

void RemoteGame::sendMouse(int kind, QMouseEvent* event)
{
    // The widget's pixels to the game's: the frame may be shown scaled.
    QPointF at = event->position();
    if (!m_frame.isNull() && m_frame.size() != size() && width() > 0 && height() > 0)
        at = QPointF(at.x() * m_frame.width() / width(), at.y() * m_frame.height() / height());
    sendInput(kind, {at.x(), at.y(), int(event->button()), int(event->buttons()),
                     int(event->modifiers())});
}

void RemoteGame::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    sendMouse(int(InputKind::MousePress), event);
}

void RemoteGame::mouseReleaseEvent(QMouseEvent* event)
{
    sendMouse(int(InputKind::MouseRelease), event);
}

void RemoteGame::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The runner's own QtGui makes the double click of the press and release it sees.
    sendMouse(int(InputKind::MousePress), event);
}

void RemoteGame::mouseMoveEvent(QMouseEvent* event)
{
    sendMouse(int(InputKind::MouseMove), event);
}

void RemoteGame::wheelEvent(QWheelEvent* event)
{
    const QPointF at = event->position();
    sendInput(int(InputKind::Wheel),
              {at.x(), at.y(), 0, int(event->buttons()), int(event->modifiers()), 0, QString(),
               false, event->angleDelta().x(), event->angleDelta().y()});
}

void RemoteGame::keyPressEvent(QKeyEvent* event)
{
    sendInput(int(InputKind::KeyPress), {0, 0, 0, 0, int(event->modifiers()), event->key(),
                                         event->text(), event->isAutoRepeat()});
}

void RemoteGame::keyReleaseEvent(QKeyEvent* event)
{
    sendInput(int(InputKind::KeyRelease), {0, 0, 0, 0, int(event->modifiers()), event->key(),
                                           event->text(), event->isAutoRepeat()});
}

void RemoteGame::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    sendInput(int(InputKind::FocusIn), {});
}

void RemoteGame::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    sendInput(int(InputKind::FocusOut), {});
}

void RemoteGame::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    sendInput(int(InputKind::Enter), {});
}

void RemoteGame::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    sendInput(int(InputKind::Leave), {});
}
