#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <memory>

namespace gameproc {
class Endpoint;
class SharedFrames;
struct Record;
} // namespace gameproc

// The host's answer to one call of a game: a value, or the reason it was refused.
struct GameCallAnswer {
    QVariant value;
    QString error; // not empty: refused
};

// What a game runner may read besides Qt and the system, fixed when it starts.
struct RunnerReach {
    QString gameFolder;    // the game's own folder
    QString programFolder; // the program's folder: images/, Instructions/ and chart/ beneath it
    bool operator==(const RunnerReach&) const = default;
};

// A game that plays in a game runner process (trellis-game-runner) and shows here: the widget
// paints the runner's latest frame (scaled to the widget when their sizes differ) and passes
// the mouse, keys, wheel, focus, size and visibility on to the runner.
//
// Calls are synchronous. message() and callFunction() wait for the game's reply; the game's own
// calls made meanwhile (or at any other time) arrive as gameCall(), which a directly connected
// slot answers before it returns, and which may call the game again. The runner may stay silent
// for at most the bound (bound(), 5 s by default; a movie's runner gets three times its watchdog
// bound and a second, so that the movie watchdog inside it acts first); past that it is killed.
// The bound holds between calls too: a runner says every second that its event loop turns, and
// one stuck in a game's own timer or input handler is found silent.
//
// The host outlives the runner: a runner that cannot start, crashes, exits, sends a record that
// does not read, or stays silent past the bound is ended, and failed() follows once, queued,
// from the event loop. Every call after that returns at once with nothing.
class RemoteGame final : public QWidget {
    Q_OBJECT
public:
    enum class Failure { Crashed, Hung };
    Q_ENUM(Failure)

    static constexpr int kDefaultBoundMs = 5000;

    explicit RemoteGame(QWidget* parent = nullptr);
    ~RemoteGame() override; // kills a runner still running, never waits for it

    // The runner program: $TRELLIS_GAME_RUNNER, else trellis-game-runner beside this program,
    // else the build's staged one.
    static QString runnerProgram();
    // The bound of every RemoteGame made from now on (tests shorten it).
    static void setDefaultBound(int ms);
    // The address space every runner started from now on may use, in MiB.
    static void setRunnerMemoryMB(int megabytes);

    int bound() const { return m_boundMs; }
    void setBound(int ms) { m_boundMs = ms; }

    // Starts the runner (it comes up while the host goes on). False when it cannot be started
    // (failed() follows). A runner given its game's reach reads nothing else from its first
    // instruction; one started without it reads everywhere until a game is loaded, and only its
    // loading thread is narrowed then.
    bool start(const RunnerReach& reach = {});
    const RunnerReach& reach() const { return m_reach; }
    bool started() const { return m_process != nullptr; }

    // Loads the game: a map of kind ("movie", "instructions", "plugin"), file (movies), folder,
    // component and className (plugins), programFolder, language, watchdogMs, dpiX, dpiY. Starts
    // the runner first if needed, with the reach of folder and programFolder. Throws AppError with
    // the runner's reason when the game does not load, or when the runner fails meanwhile.
    void load(QVariantMap request);

    // A plugin game's Message: its reply; throws AppError with the game's reason when it threw.
    QVariant message(const QString& cmd, const QVariant& info1, const QVariant& info2);
    // A movie's function call as invoke XML: its reply XML (empty when it cannot be made; error,
    // when given, then receives the reason).
    QString callFunction(const QString& request, QString* error = nullptr);
    // Tells the runner to stop and ends it; the widget stays until deleted.
    void unload();

    bool hasFailed() const { return m_failed; }
    // The runner has come up and said so (a prepared runner is ready to load at once).
    bool isReady() const { return m_ready; }
    // A copy of the last frame shown, at the runner's size.
    QImage frame() const { return m_frame.copy(); }
    int framesShown() const { return m_framesShown; }
    // The runner's process id (0 when none runs), for measurements.
    qint64 runnerPid() const { return m_process ? m_process->processId() : 0; }

signals:
    void gameCall(const QString& member, const QVariantList& args, GameCallAnswer& answer);
    void failed(RemoteGame::Failure failure, const QString& detail);
    // The movie's script ran past the watchdog's bound inside the runner and was stopped.
    void runaway();
    void frameShown();
    // A movie's script error (loading: the movie did not load because of it).
    void scriptError(const QUrl& file, int line, const QString& description, bool loading);
    void ready();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Tab and Shift+Tab are the game's keys: the focus does not leave a game that plays.
    bool focusNextPrevChild(bool) override { return false; }
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void handle(const gameproc::Record& record);
    void showFrame(const gameproc::Record& record);
    void sendInput(int kind, const QVariantList& rest);
    void sendMouse(int kind, QMouseEvent* event);
    QVariantList callRunner(int type, const QVariantList& args, int boundMs, bool* ok,
                            QString* refusal);
    void fail(Failure failure, const QString& detail);
    void endRunner();
    // Between calls: ends a runner silent past the bound.
    void checkHeard();

    QPointer<QProcess> m_process;
    RunnerReach m_reach;
    // The only folder the runner may write in; removed when the runner has ended.
    std::unique_ptr<QTemporaryDir> m_temp;
    std::unique_ptr<gameproc::Endpoint> m_end;
    std::unique_ptr<gameproc::SharedFrames> m_frames;
    QImage m_frame;       // over the shared slot the runner drew it in
    int m_shownSlot = -1; // held from the runner while shown
    int m_framesShown = 0;
    int m_boundMs;
    bool m_failed = false;
    bool m_unloading = false;
    bool m_ready = false;
    QElapsedTimer m_heard;  // since the runner's last record
    QTimer m_hearing;       // checks m_heard between calls
    int m_servingCalls = 0; // the game's calls being answered here: it waits for us meanwhile
};
