/*
 * Drives one game under check through a game runner and reports faults on the game's side. The
 * session registers itself as the framework's running game and window, so the game's Progress and
 * GameOver calls and its window queries land here until the destructor unregisters it. loadGame
 * resets the per-game state and builds a runner through makeRunner. send carries the host's
 * messages, while onGameCall, onFlashCall and observe check the game's calls back. checkLoads
 * loads the game and its instructions once; playLevel then replays the program's message sequence,
 * with play driving the event loop and simulated input.
 */
#include "play_session.h"

#include "app/app_error.h"
#include "app/paths.h"
#include "check_report.h"
#include "data/game.h"
#include "game_facts.h"
#include "hosting/framework_calls.h"
#include "hosting/game_key.h"
#include "hosting/remote_game.h"
#include "logging.h"
#include "movie/flash_request.h"
#include "movie/invoke_xml.h"
#include "movie/movie_player.h"
#include "movie/movie_watchdog.h"
#include "scratch_program.h"
#include "skin/cskin.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace {

// A key with the text it types; an empty text types nothing.
struct PlayerKey {
    Qt::Key key;
    const char* text;
};

// The keys a player might press: at every press one that types a character (the window sends
// "keypress") and one that types nothing ("keydown").
constexpr PlayerKey kCharacterKeys[] = {
    {Qt::Key_1, "1"}, {Qt::Key_2, "2"},       {Qt::Key_Space, " "}, {Qt::Key_A, "a"},
    {Qt::Key_3, "3"}, {Qt::Key_Return, "\r"}, {Qt::Key_B, "B"},     {Qt::Key_Backspace, "\b"}};
// Both arrays hold eight keys and are indexed by the same press count, so each character key is
// always paired with the same other key.
constexpr PlayerKey kOtherKeys[] = {{Qt::Key_Left, ""}, {Qt::Key_Right, ""}, {Qt::Key_Up, ""},
                                    {Qt::Key_Down, ""}, {Qt::Key_Home, ""},  {Qt::Key_PageDown, ""},
                                    {Qt::Key_F1, ""},   {Qt::Key_Delete, ""}};

// The time between ticks of play, in milliseconds.
constexpr int kKeyIntervalMs = 250;
// The first stretch of a level, before the score is asked and the game is paused; it is shortened
// to the level's time when that is less.
constexpr int kFirstPlayMs = 1500;
// How long the game stays paused between "pause" and "unpause", with no keys pressed.
constexpr int kPauseMs = 400;

QString quoted(const QVariant& value)
{
    return QLatin1Char('"') + value.toString() + QLatin1Char('"');
}

} // namespace

// The area takes the fixed game-area size and is shown before any runner is placed in it.
// Registering this object sends the framework's progress and game-over calls, and its window
// queries, to this session.
PlaySession::PlaySession(const GameFacts& game, ScratchProgram& program, CheckReport& report)
    : m_game(game), m_program(program), m_report(report), m_area(std::make_unique<QWidget>())
{
    m_area->resize(gameAreaRect().size());
    m_area->show();
    m_program.framework().setRunningGame(this);
    m_program.framework().setWindow(this);
}

// The runner is removed before the framework stops pointing at this session.
PlaySession::~PlaySession()
{
    unloadGame();
    m_program.framework().setRunningGame(nullptr);
    m_program.framework().setWindow(nullptr);
}

// Every fault of the game itself is filed under its component file. Because the report drops
// repeated lines, the same text found at several levels is printed only once.
void PlaySession::problem(const QString& text)
{
    m_report.add(m_game.componentName(), text);
}

// A plain dark green surface the size of the game area; the flag is ignored.
QImage PlaySession::DrawBackground(bool) const
{
    QImage background(gameAreaRect().size(), QImage::Format_RGB32);
    background.fill(Qt::darkGreen);
    return background;
}

// The instructions are checked even when the game did not load. Only the game's own result decides
// whether any levels are played.
bool PlaySession::checkLoads()
{
    const bool loaded = loadGame();
    if (loaded)
        unloadGame();
    checkInstructions();
    return loaded;
}

// The runner is a child of the game area, which owns it until unloadGame deletes it. Game calls
// use a direct connection, so the answer object passed by reference is filled in before the signal
// returns.
RemoteGame* PlaySession::makeRunner()
{
    auto* remote = new RemoteGame(m_area.get());
    remote->setGeometry(gameAreaRect());
    connect(remote, &RemoteGame::gameCall, this, &PlaySession::onGameCall, Qt::DirectConnection);
    connect(remote, &RemoteGame::scriptError, this,
            [this](const QUrl& file, int line, const QString& description, bool loading) {
                // std::exchange sets the flag and returns its old value. The first error while
                // loading is reported and later ones while loading are dropped; errors after
                // loading are always reported.
                if (loading && std::exchange(m_loadErrorReported, true))
                    return; // the first load error; the rest follow from it
                reportScriptError(file, line, description);
            });
    connect(remote, &RemoteGame::runaway, this, &PlaySession::reportRunaway);
    // A hung runner's report carries the detail; every other failure gives one fixed line.
    connect(remote, &RemoteGame::failed, this,
            [this](RemoteGame::Failure failure, const QString& detail) {
                // How a crash showed itself (a closed socket, an exit status) depends on which
                // the program noticed first: the runner's log on the error output tells more.
                problem(failure == RemoteGame::Failure::Hung
                            ? QStringLiteral("stopped responding and was ended (%1)").arg(detail)
                            : QStringLiteral("stopped unexpectedly and was ended"));
            });
    return remote;
}

// All per-game state is reset first, because each level loads the game afresh. Returns false with
// no runner when the component file is absent, and false after unloading when the runner's load
// throws.
bool PlaySession::loadGame()
{
    m_progress.clear();
    m_endings = 0;
    m_moviePoints = -1;
    m_runaway = false;
    m_loadErrorReported = false;
    const QString folder = m_program.selection().CurrentGame()->path();
    const QString file = m_game.movie
                             ? MoviePlayer::MovieFile(folder + m_game.component)
                             : ResolvePath(folder + m_game.component + QStringLiteral(".so"));
    if (!QFileInfo(file).isFile())
        return false; // reported with the game's files
    // This is set only once the file exists, so the catch below and send treat this runner by its
    // kind.
    m_isMovie = m_game.movie;
    m_remote = makeRunner();
    QVariantMap request{{QStringLiteral("programFolder"), m_program.folder()},
                        {QStringLiteral("language"), m_game.language}};
    if (m_isMovie) {
        request.insert(QStringLiteral("kind"), QStringLiteral("movie"));
        request.insert(QStringLiteral("file"), file);
        request.insert(QStringLiteral("folder"), QFileInfo(file).absolutePath());
        // The movie runner gets the same script time bound that the runaway report quotes.
        request.insert(QStringLiteral("watchdogMs"), qint64(MovieWatchdog::kDefaultBound.count()));
    } else {
        request.insert(QStringLiteral("kind"), QStringLiteral("plugin"));
        request.insert(QStringLiteral("folder"), QFileInfo(file).absolutePath());
        request.insert(QStringLiteral("component"), m_game.component);
        // The plugin's class is expected as <component>.GameArea, for example QuickSums.GameArea.
        request.insert(QStringLiteral("className"), m_game.component + QStringLiteral(".GameArea"));
    }
    try {
        m_remote->load(request);
    } catch (const std::exception& error) {
        // A movie's own errors have been reported as they came; the loader names the files of
        // the scratch copy, the report names the game's own.
        if (!m_isMovie)
            problem(ErrorDescription(error).replace(m_program.folder(), QString()));
        else if (!m_loadErrorReported)
            m_report.add(m_game.componentName(), QStringLiteral("does not load"));
        // The failed runner is removed here, so callers find no runner after a false return.
        unloadGame();
        return false;
    }
    m_remote->show();
    // Only movies get "init", right after being shown; plugins begin with "start" in playLevel.
    if (m_isMovie)
        send(QStringLiteral("init"), 0, 0);
    return true;
}

void PlaySession::unloadGame()
{
    // A runner's failure is said from the event loop: heard before the runner goes.
    QCoreApplication::processEvents();
    // m_remote is a QPointer, so a runner that has already been deleted reads as null and is
    // skipped.
    if (m_remote) {
        m_remote->unload();
        m_remote->hide();
        m_remote->deleteLater();
    }
    m_remote = nullptr;
    // Deferred deletions happen now, not inside the next level.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Events posted during those deletions are handled before the caller goes on.
    QCoreApplication::processEvents();
}

// The host's message to the game, as the program sends it: a plugin's Message with the values
// themselves, a movie's "Message" function with every value as text.
QVariant PlaySession::send(const QString& cmd, const QVariant& info1, const QVariant& info2)
{
    qCDebug(lcGameCheck) << "to the game:" << cmd << info1 << info2;
    // With no runner, or a failed one, the message is dropped and an invalid value is returned,
    // which checkScore reports as no answer.
    if (!m_remote || m_remote->hasFailed())
        return {};
    // A plugin's exception becomes a problem naming the command, and the reply is invalid.
    if (!m_isMovie) {
        try {
            return m_remote->message(cmd, info1, info2);
        } catch (const std::exception& error) {
            problem(QStringLiteral("\"%1\" from the program raises an error: %2")
                        .arg(cmd, ErrorDescription(error)));
            return {};
        }
    }
    QString error;
    const QString reply = m_remote->callFunction(
        MessageRequest(cmd, MessageArgumentText(info1), MessageArgumentText(info2)), &error);
    // Runaway is tested first, so reportRunaway files it once. A general failure is reported only
    // when neither a runaway nor a runner failure already accounts for it.
    if (error == MoviePlayer::runawayError())
        reportRunaway(); // stopped by the watchdog, the runner unloads it
    else if (error.contains(QLatin1String("has no function")))
        problem(QStringLiteral("registers no \"Message\" function "
                               "(ExternalInterface.addCallback(\"Message\", ...))"));
    else if (!error.isEmpty() && !m_runaway && !m_remote->hasFailed())
        problem(QStringLiteral("\"%1\" from the program fails: %2").arg(cmd, error));
    return StripNumberTags(reply);
}

bool PlaySession::stopped() const
{
    return m_runaway || !m_remote || m_remote->hasFailed();
}

void PlaySession::reportRunaway()
{
    // Said by the failing call and again by the runner once it has stopped the movie.
    if (std::exchange(m_runaway, true))
        return;
    problem(QStringLiteral("its script kept the program busy for more than %1 ms and was stopped")
                .arg(MovieWatchdog::kDefaultBound.count()));
}

// An invalid, empty or undefined reply counts as no answer. Otherwise the trimmed text must parse
// as a number of at least 0: " 12 " passes, "12 points" is reported as not a number, and "-3" as
// negative.
void PlaySession::checkScore(const QVariant& reply)
{
    const QString text = reply.toString();
    bool number = false;
    const double points = text.trimmed().toDouble(&number);
    if (!reply.isValid() || text.isEmpty() || text == QLatin1String("<undefined/>"))
        problem(QStringLiteral("answers \"score\" with nothing: the reply must be the points"));
    else if (!number)
        problem(QStringLiteral("answers \"score\" with %1, not a number (a movie returns a "
                               "number, not text)")
                    .arg(quoted(text)));
    else if (points < 0)
        problem(QStringLiteral("answers \"score\" with %1: points are not negative").arg(text));
}

// A game's call in its runner: a movie's through onFlashCall, a plugin's to its framework
// object answered by the program's own, pictures from the scratch program's skin.
void PlaySession::onGameCall(const QString& member, const QVariantList& args,
                             GameCallAnswer& answer)
{
    if (member == QLatin1String("flash")) {
        answer.value = onFlashCall(args.value(0).toString());
    } else if (member == QLatin1String("SkinPicture")) {
        // Without a skin, the picture is a null image.
        answer.value =
            m_program.skin() ? m_program.skin()->NamedPicture(args.value(0).toString()) : QImage();
    } else {
        // Every other member is answered by the program's own framework code. Message calls are
        // also passed to observe, together with the answer's error.
        answer = AnswerFrameworkCall(m_program.framework(), member, args);
        if (member == QLatin1String("Message"))
            observe(args.value(0).toString(), args.value(1), args.value(2), answer.value,
                    answer.error);
    }
}

// A movie's call: "gameover" as the program reads it, every other command through the
// framework object; the reply as the movie reads it.
QString PlaySession::onFlashCall(const QString& request)
{
    // The request is decoded twice: once for the command and its values as text, and once with
    // types, to check the values that reach info1 and info2.
    const FlashRequest call = DecodeFlashRequest(request);
    if (const std::optional<InvokeXml::Call> typed = InvokeXml::DecodeCall(request)) {
        // Only the first two arguments are checked, since only they become info1 and info2.
        for (qsizetype i = 0; i < typed->arguments.size() && i < 2; ++i)
            if (typed->arguments.at(i).typeId() != QMetaType::QString)
                problem(QStringLiteral("calls \"%1\" with a value that is not text as argument "
                                       "%2; the program reads only text (String(n))")
                            .arg(call.command)
                            .arg(i + 1));
    }
    // A movie's "gameover" is answered here, not by the framework. The points are kept so
    // playLevel need not ask for the score, GameOver counts the ending, and an empty first value
    // passes without a report.
    if (call.isGameOver()) {
        m_moviePoints = GameOverPoints(call.info1);
        if (m_moviePoints < 0 && !call.info1.trimmed().isEmpty())
            problem(QStringLiteral("sends \"gameover\" with %1, not a number of points")
                        .arg(quoted(call.info1)));
        GameOver(true, m_moviePoints);
        return GameOverReply();
    }
    // A framework exception becomes error text for observe to report. The reply goes back to the
    // movie encoded as text.
    QVariant reply;
    QString error;
    try {
        reply = m_program.framework().Message(call.command, call.info1, call.info2);
    } catch (const std::exception& e) {
        error = ErrorDescription(e);
    }
    observe(call.command, call.info1, call.info2, reply, error);
    return EncodeFlashReply(reply.toString());
}

// Every call a game makes, whatever kind of game it is.
void PlaySession::observe(const QString& cmd, const QVariant& info1, const QVariant& info2,
                          const QVariant& reply, const QString& error)
{
    qCDebug(lcGameCheck) << "from the game:" << cmd << info1 << info2 << "->" << reply << error;
    // An error ends the check of this call. A reply of "unsupported" marks an unknown command and
    // also ends it.
    if (!error.isEmpty()) {
        problem(QStringLiteral("calls \"%1\" with %2, %3, which the program cannot answer: %4")
                    .arg(cmd, quoted(info1), quoted(info2), error));
        return;
    }
    if (reply.toString() == QLatin1String("unsupported")) {
        problem(QStringLiteral("sends the unknown command \"%1\"").arg(cmd));
        return;
    }
    // The sound is named without its extension. A leading * points to the program folder's sounds
    // folder, anything else to the game's own: "*ding" gives <program>/sounds/ding.wav and "win"
    // gives <game>/sounds/win.wav.
    if (cmd == QLatin1String("playsound")) {
        const QString name = info1.toString();
        const QString file = name.startsWith(QLatin1Char('*'))
                                 ? JoinPath(m_program.folder(), QStringLiteral("sounds"),
                                            name.mid(1) + QStringLiteral(".wav"))
                                 : m_program.selection().CurrentGame()->path() +
                                       QStringLiteral("sounds/") + name + QStringLiteral(".wav");
        // A missing sound is filed under the sound file's own report name, not under the
        // component.
        if (!QFileInfo(ResolvePath(file)).isFile())
            m_report.add(m_program.reportName(file),
                         QStringLiteral("missing: the game plays the sound \"%1\"").arg(name));
    }
}

// An error in a local file is named by that file; any other falls back to the component. The line
// number is prefixed only when it is positive.
void PlaySession::reportScriptError(const QUrl& file, int line, const QString& description)
{
    const QString path = file.isLocalFile() ? file.toLocalFile() : QString();
    const QString name = path.isEmpty() ? m_game.componentName() : m_program.reportName(path);
    m_report.add(name,
                 line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(description) : description);
}

// Every value is kept so playLevel can tell whether the game reported progress at all; values out
// of range are reported as well.
void PlaySession::Progress(int percent)
{
    m_progress.append(percent);
    if (percent < 0 || percent > 100)
        problem(QStringLiteral("reports progress %1, outside 0 to 100").arg(percent));
}

// Endings are counted per load and reported at the second one, so a third adds nothing.
void PlaySession::GameOver(bool, int)
{
    if (++m_endings == 2)
        problem(QStringLiteral("sends \"gameover\" more than once in one game"));
}

// Whole seconds since the level started, truncated (2.9 s gives 2); 0 before the first level
// starts.
int PlaySession::TimeTaken() const
{
    return m_clock.isValid() ? int(m_clock.elapsed() / 1000) : 0;
}

// The deadline quits the loop when ms is up; a value of 0 or less fires at the first chance. Every
// 250 ms, the tick quits the loop once the game has ended or stopped, and otherwise presses keys.
void PlaySession::play(int ms, bool pressKeys)
{
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer tick;
    connect(&tick, &QTimer::timeout, &loop, [&] {
        if (m_endings > 0 || stopped()) {
            loop.quit();
            return;
        }
        if (!pressKeys)
            return;
        // The press count carries on across calls and levels, so the key sequence resumes where it
        // left off: press 0 types "1" with Left, and press 8 types "1" with Left again.
        const int press = m_keysPressed++;
        const PlayerKey& character = kCharacterKeys[press % std::size(kCharacterKeys)];
        pressKey(character.key, QString::fromLatin1(character.text));
        // The second key is skipped when the first one ended or stopped the game.
        if (m_endings == 0 && !stopped()) {
            const PlayerKey& other = kOtherKeys[press % std::size(kOtherKeys)];
            pressKey(other.key, QString::fromLatin1(other.text));
        }
        // Now and then a click in the middle of the game, where its play usually is.
        if (m_keysPressed % 4 == 0) {
            if (RemoteGame* target = m_remote) {
                const QPointF at = target->rect().center();
                const QPointF global = target->mapToGlobal(at);
                QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(target, &press);
                QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                    Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(target, &release);
            }
        }
    });
    tick.start(kKeyIntervalMs);
    deadline.start(std::max(0, ms));
    // The loop is not entered when the game has already ended or stopped; both timers go away on
    // return.
    if (m_endings == 0 && !stopped())
        loop.exec();
}

void PlaySession::pressKey(Qt::Key key, const QString& text)
{
    // The key goes through the mapping the window uses; a key with no game message sends nothing.
    const QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    if (const std::optional<GameKey> message = gameKeyOf(event))
        send(message->command, message->info, 0);
}

void PlaySession::playLevel(int level, const PlayOptions& options)
{
    m_level = level;
    if (!loadGame())
        return;
    // The level's own limit is used, or untimedSeconds when there is none, and a --time-limit then
    // caps it. A limit of 90 capped at 30 gives 30; no limit and no cap gives 60. Levels beyond
    // the list read as 0.
    const int own = m_game.timeLimits.value(level - 1);
    int seconds = own > 0 ? own : options.untimedSeconds;
    if (options.timeLimit > 0)
        seconds = std::min(seconds, options.timeLimit);
    qCInfo(lcGameCheck) << "playing level" << level << "for at most" << seconds << "s";

    m_clock.start();
    send(QStringLiteral("start"), level, m_game.language);
    // The first stretch is 1.5 s, or the whole level when that is shorter. The rest plays for
    // whatever remains on the clock, which is 30 s less about 1.9 s already spent; a negative rest
    // plays nothing.
    play(std::min(kFirstPlayMs, seconds * 1000), true);
    if (m_endings == 0 && !stopped()) {
        checkScore(send(QStringLiteral("score"), 0, 0));
        send(QStringLiteral("pause"), 0, 0);
        play(kPauseMs, false);
        send(QStringLiteral("unpause"), 0, 0);
        play(seconds * 1000 - int(m_clock.elapsed()), true);
    }
    // A runaway or a failed runner ends the level at once, with no closing messages and no
    // progress check.
    if (stopped()) {
        unloadGame();
        return;
    }
    if (m_endings == 0) {
        // The time is up: the program asks for the points, then ends the game.
        checkScore(send(QStringLiteral("score"), 0, 0));
        send(QStringLiteral("timeup"), 0, 0);
        send(QStringLiteral("gameover"), 0, 0);
    } else if (!m_game.movie || m_moviePoints < 0) {
        checkScore(send(QStringLiteral("score"), 0, 0));
    }
    // Calls the game makes while it ends are still answered.
    QCoreApplication::processEvents();
    // "unload" is sent last, before the progress check and the runner's removal.
    send(QStringLiteral("unload"), 0, 0);
    // The level number keeps each level's line distinct, so the report does not merge them.
    if (m_progress.isEmpty())
        problem(QStringLiteral("never reports \"progress\" at level %1").arg(level));
    unloadGame();
}

void PlaySession::checkInstructions()
{
    // The instructions movie lies in the scratch program folder, under the game's id.
    const QString file = ResolvePath(m_program.folder() + m_game.instructionsName());
    if (!QFileInfo(file).isFile())
        return; // reported with the game's files
    // The instructions runner is treated as a movie, and the flag is reset so that its own first
    // load error is reported.
    m_loadErrorReported = false;
    m_isMovie = true;
    m_remote = makeRunner();
    try {
        m_remote->load({{QStringLiteral("kind"), QStringLiteral("instructions")},
                        {QStringLiteral("file"), MoviePlayer::MovieFile(file)},
                        {QStringLiteral("folder"), QFileInfo(file).absolutePath()},
                        {QStringLiteral("programFolder"), m_program.folder()},
                        {QStringLiteral("language"), m_game.language}});
    } catch (const std::exception&) {
        if (!m_loadErrorReported)
            m_report.add(m_game.instructionsName(), QStringLiteral("does not load"));
        unloadGame();
        return;
    }
    m_remote->show();
    // A moment of play: the movie's timers and bindings run once.
    QEventLoop loop;
    // 300 ms of event loop, quit by a timer that the loop owns.
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    unloadGame();
}
