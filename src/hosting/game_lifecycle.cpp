#include "hosting/game_lifecycle.h"

#include "app/app_error.h"
#include "app/clock.h"
#include "app/message_presenter.h"
#include "app/resources.h"
#include "app/rounding.h"
#include "app/settings.h"
#include "data/numbers.h"
#include "data/scoring.h"
#include "data/selection.h"
#include "data/workout_rules.h"
#include "hosting/framework_calls.h"
#include "hosting/game_screens.h"
#include "hosting/game_window.h"
#include "hosting/logging.h"
#include "hosting/remote_game.h"
#include "hosting/screen_mode.h"
#include "movie/flash_request.h"
#include "movie/image_provider.h"
#include "movie/movie_player.h"
#include "movie/movie_watchdog.h"
#include "skin/controls/picture_provider.h"
#include "skin/screen_info.h"
#include "sound/sound_collection.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QWidget>
#include <cmath>
#include <optional>

using enum ScreenMode;

namespace {

constexpr int kTickMs = 500;
constexpr int kVolume = -1000;
constexpr int kAbandonScoredText = 320;

const QString kHum = QStringLiteral("hum");
const QString kHeart = QStringLiteral("heart");

// The ready screen a playing mode returns to.
// A game's reply as points: the number its text starts with, rounded half to even; none when
// it starts with no number.
std::optional<int> ReplyPoints(const QVariant& reply)
{
    if (reply.typeId() == QMetaType::Int || reply.typeId() == QMetaType::LongLong ||
        reply.typeId() == QMetaType::Double) {
        bool ok = false;
        const double value = reply.toDouble(&ok);
        if (ok && std::isfinite(value) && std::abs(value) < 2147483647.0)
            return RoundToInt(value);
        return std::nullopt;
    }
    static const QRegularExpression leadingNumber(
        QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QString text = reply.toString();
    if (!leadingNumber.match(text).hasMatch())
        return std::nullopt;
    const double value = LeadingValue(text);
    if (!std::isfinite(value) || std::abs(value) >= 2147483647.0)
        return std::nullopt;
    return RoundToInt(value);
}

} // namespace

GameLifecycle::GameLifecycle(LifecycleContext context, GameWindow& window,
                             CCogwellFramework& framework, GameScreens screens, QObject* parent)
    : QObject(parent), m_ctx(context), m_window(window), m_framework(framework), m_screens(screens)
{
    m_tmrShowTime.setInterval(kTickMs);
    connect(&m_tmrShowTime, &QTimer::timeout, this, &GameLifecycle::onTick);
    // A game's own end runs once the call that asked for it has returned.
    m_tmrGameOver.setSingleShot(true);
    m_tmrGameOver.setInterval(0);
    connect(&m_tmrGameOver, &QTimer::timeout, this, [this] { EndGame(true, -1); });
    m_framework.setRunningGame(this);
}

GameLifecycle::~GameLifecycle()
{
    m_framework.setRunningGame(nullptr);
    // Runners are killed with their widgets, never waited for.
    delete m_spare;
    delete m_remote;
}

RemoteGame* GameLifecycle::remoteGame() const
{
    return m_remote;
}

QWidget* GameLifecycle::gameControl() const
{
    return m_isMovie ? nullptr : m_remote.data();
}

RunnerReach GameLifecycle::reachOf(const CGame& game) const
{
    QString folder = game.path();
    if (game.FlashGame())
        folder = QFileInfo(MoviePlayer::MovieFile(game.path() + game.ComponentName)).absolutePath();
    return {QDir::cleanPath(folder), m_ctx.programFolder};
}

void GameLifecycle::PrepareGame()
{
    const colGame::Ptr game = m_ctx.selection.CurrentGame();
    if (!game || m_loaded)
        return;
    const RunnerReach reach = reachOf(*game);
    if (m_spare && !m_spare->hasFailed() && m_spare->reach() == reach)
        return;
    delete m_spare;
    m_spare = new RemoteGame(m_window.gameArea());
    m_spare->hide();
    m_spare->start(reach);
}

RemoteGame* GameLifecycle::takeRunner(const RunnerReach& reach)
{
    RemoteGame* remote =
        m_spare && !m_spare->hasFailed() && m_spare->reach() == reach ? m_spare.data() : nullptr;
    if (!remote) {
        delete m_spare;
        remote = new RemoteGame(m_window.gameArea());
        remote->hide();
        remote->start(reach);
    }
    m_spare = nullptr;
    connect(remote, &RemoteGame::gameCall, this, &GameLifecycle::onGameCall, Qt::DirectConnection);
    // Handled from the event loop: the runner may fail or report from inside a call.
    connect(remote, &RemoteGame::runaway, this, &GameLifecycle::onMovieRunaway,
            Qt::QueuedConnection);
    connect(
        remote, &RemoteGame::failed, this,
        [this, remote](RemoteGame::Failure failure, const QString& detail) {
            if (remote == m_remote)
                onRunnerFailed(int(failure), detail);
        },
        Qt::QueuedConnection);
    remote->setGeometry(m_place.isValid() ? m_place
                                          : QRect(QPoint(0, 0), m_window.gameAreaRect().size()));
    return remote;
}

QString GameLifecycle::text(int id) const
{
    return m_ctx.resources.GetString(id);
}

QString GameLifecycle::message(ProgramText::Id id, QStringView placeholder,
                               const QString& value) const
{
    return FillIn(m_ctx.presenter.Text(id), placeholder, value);
}

QDateTime GameLifecycle::now() const
{
    // The clock is read to the whole second.
    QDateTime time = m_ctx.clock.now();
    const QTime t = time.time();
    time.setTime(QTime(t.hour(), t.minute(), t.second()));
    return time;
}

int GameLifecycle::seconds(qint64 msecs) const
{
    return RoundToInt(double(msecs) / 1000.0);
}

// ---- Starting and removing a game ----

void GameLifecycle::StartGame(int level)
{
    startGame(level);
}

bool GameLifecycle::startGame(int level)
{
    const colGame::Ptr game = m_ctx.selection.CurrentGame();
    if (!game || m_loaded)
        return false;
    m_Level = level;
    removeGame();
    try {
        const QString component = game->ComponentName;
        m_reportedCallError = false;
        m_loaded = true;
        if (game->FlashGame()) {
            loadMovie(game->path() + component);
            SendGameMessage(QStringLiteral("init"), 0, 0);
            if (gameFailed())
                throw AppError(53, QStringLiteral("StartGame"),
                               message(ProgramText::MovieStoppedLoading));
            m_remote->show();
            m_remote->setFocus();
            m_window.LayoutWindow();
        } else {
            loadPlugin(game->path(), component);
        }

        GameSummary& summary = *m_screens.summary;
        summary.Init(m_window.GameAreaSurface());
        summary.SetLevel(m_Level);
        summary.SetGameName(game->Name());
        const int limit = game->TimeLimit(m_Level);
        summary.SetTimeLimit(limit);
        summary.SetTimeLeft(limit);
        summary.SetComplete(0);
        summary.SetShown(true);

        for (const QString& name : {kHum, kHeart}) {
            CSound& sound = m_ctx.sounds.Item(name);
            sound.SetVolume(kVolume);
            sound.Play(CSound::kLooping);
        }
        m_GameScore = -1;
        m_StartTime = now();
        m_window.SetGameMode(PlayingModeOf(m_window.GameMode()));
        m_StartTime = now(); // the screen switch may take time
        m_tmrShowTime.start();
        SendGameMessage(QStringLiteral("start"), QVariant::fromValue<qint64>(m_Level),
                        m_ctx.settings.Language);
        return true;
    } catch (const std::exception& error) {
        qCWarning(lcHosting).noquote()
            << "Error loading game:" << game->Name() << ErrorDescription(error);
        m_ctx.presenter.ShowError(message(ProgramText::LoadGameFailed, u"<game>", game->Name()),
                                  ErrorDescription(error), m_window.windowWidget());
        // Nothing half-started stays behind: no looping sounds, no game in the area.
        UnloadGame();
        return false;
    }
}

void GameLifecycle::loadMovie(const QString& file)
{
    const QString movieFile = MoviePlayer::MovieFile(file);
    if (movieFile.isEmpty() || !QFileInfo::exists(movieFile))
        throw AppError(53, QStringLiteral("StartGame"),
                       message(ProgramText::MovieNotFound, u"<file>", file));
    m_isMovie = true;
    m_remote =
        takeRunner({QDir::cleanPath(QFileInfo(movieFile).absolutePath()), m_ctx.programFolder});
    m_remote->setObjectName(QStringLiteral("ShockwaveFlash1"));
    // The file as found here: the confined runner may not list the folders above it.
    QVariantMap request{
        {QStringLiteral("kind"), QStringLiteral("movie")},
        {QStringLiteral("file"), movieFile},
        {QStringLiteral("folder"), QFileInfo(movieFile).absolutePath()},
        {QStringLiteral("programFolder"), m_ctx.programFolder},
        {QStringLiteral("language"), m_ctx.settings.Language},
    };
    if (m_ctx.watchdog)
        request.insert(QStringLiteral("watchdogMs"), qint64(m_ctx.watchdog->bound().count()));
    try {
        m_remote->load(request);
    } catch (const std::exception&) {
        throw AppError(53, QStringLiteral("StartGame"),
                       message(ProgramText::MovieDoesNotPlay, u"<file>", file));
    }
}

void GameLifecycle::loadPlugin(const QString& folder, const QString& component)
{
    m_isMovie = false;
    m_remote = takeRunner({QDir::cleanPath(folder), m_ctx.programFolder});
    m_remote->setObjectName(QStringLiteral("m_GameControl"));
    const ScreenInfo& screen = m_framework.screen();
    m_remote->load(QVariantMap{
        {QStringLiteral("kind"), QStringLiteral("plugin")},
        {QStringLiteral("folder"), folder},
        {QStringLiteral("component"), component},
        {QStringLiteral("className"), component + QStringLiteral(".GameArea")},
        {QStringLiteral("programFolder"), m_ctx.programFolder},
        {QStringLiteral("language"), m_ctx.settings.Language},
        {QStringLiteral("dpiX"), screen.logicalDpiX()},
        {QStringLiteral("dpiY"), screen.logicalDpiY()},
    });
    m_window.LayoutWindow();
    m_window.PaintGameAreaBackground();
    m_remote->show();
    m_remote->setFocus();
}

// Takes the game out of the area and ends its runner; the widget itself goes once control
// returns to the event loop, so a call into or out of it still running finds it alive.
void GameLifecycle::removeGame()
{
    if (m_remote) {
        m_remote->unload();
        m_remote->hide();
        m_remote->disconnect(this);
        m_remote->deleteLater();
    }
    m_remote = nullptr;
}

void GameLifecycle::UnloadGame()
{
    m_tmrShowTime.stop();
    m_tmrGameOver.stop();
    for (const QString& name : {kHum, kHeart})
        m_ctx.sounds.Item(name).Halt();
    if (m_loaded)
        SendGameMessage(QStringLiteral("unload"), 0, 0);
    removeGame();
    m_framework.StopGameSounds();
    m_screens.summary->SetShown(false);
    m_loaded = false;
}

// ---- Messages ----

QVariant GameLifecycle::SendGameMessage(const QString& cmd, const QVariant& info1,
                                        const QVariant& info2)
{
    QVariant result;
    if (!m_remote || gameFailed())
        return result;
    try {
        if (!m_isMovie)
            result = m_remote->message(cmd, info1, info2);
        const colGame::Ptr& game = m_ctx.selection.CurrentGame();
        if (game && game->FlashGame() && m_isMovie) {
            // A movie's failures are silent: the answer is what came back, at worst nothing.
            result = StripNumberTags(
                MessageToFlash(cmd, MessageArgumentText(info1), MessageArgumentText(info2)));
        }
    } catch (const std::exception& error) {
        m_ctx.presenter.ShowError(message(ProgramText::SendMessageFailed, u"<command>", cmd),
                                  ErrorDescription(error), m_window.windowWidget());
    } catch (...) {
        m_ctx.presenter.ShowError(message(ProgramText::SendMessageFailed, u"<command>", cmd),
                                  message(ProgramText::GameFailed), m_window.windowWidget());
    }
    return result;
}

QString GameLifecycle::MessageToFlash(const QString& cmd, const QString& info1,
                                      const QString& info2)
{
    if (!m_remote || !m_isMovie)
        return QString();
    return m_remote->callFunction(MessageRequest(cmd, info1, info2));
}

void GameLifecycle::onGameCall(const QString& member, const QVariantList& args,
                               GameCallAnswer& answer)
{
    if (member == QLatin1String("flash")) {
        answer.value = onFlashCall(args.value(0).toString());
    } else if (member == QLatin1String("SkinPicture")) {
        answer.value = m_ctx.skinPictures
                           ? m_ctx.skinPictures->NamedPicture(args.value(0).toString())
                           : QImage();
    } else {
        answer = AnswerFrameworkCall(m_framework, member, args);
    }
}

QString GameLifecycle::onFlashCall(const QString& request)
{
    const FlashRequest call = DecodeFlashRequest(request);
    if (call.isGameOver()) {
        m_GameScore = GameOverPoints(call.info1);
        m_tmrGameOver.start();
        return GameOverReply();
    }
    QString reply;
    try {
        reply = m_framework.Message(call.command, call.info1, call.info2).toString();
    } catch (const std::exception& error) {
        // Reported once per game: a movie that keeps calling wrongly does not flood the screen.
        qCWarning(lcHosting) << "a movie's call failed:" << call.command << error.what();
        if (!m_reportedCallError) {
            m_reportedCallError = true;
            m_ctx.presenter.ShowError(
                message(ProgramText::GameCallFailed, u"<command>", call.command),
                ErrorDescription(error), m_window.windowWidget());
        }
    }
    return EncodeFlashReply(reply);
}

bool GameLifecycle::gameFailed() const
{
    return m_remote && m_remote->hasFailed();
}

void GameLifecycle::onRunnerFailed(int failure, const QString& detail)
{
    const colGame::Ptr game = m_ctx.selection.CurrentGame();
    if (!m_loaded || !game)
        return;
    const QString name = game->Name();
    if (failure == int(RemoteGame::Failure::Hung)) {
        endFailedGame(message(ProgramText::GameHung, u"<game>", name), detail);
        return;
    }
    // The runner's own words ("the other side closed the connection") go to the log only.
    qCWarning(lcHosting).noquote() << "game runner ended:" << detail;
    endFailedGame(message(ProgramText::GameCrashed, u"<game>", name),
                  message(ProgramText::GameProcessEnded));
}

// A game that failed ends without a score: nothing is stored, and the screen goes where the
// player would go when leaving the game (its ready screen).
void GameLifecycle::endFailedGame(const QString& message, const QString& detail)
{
    qCWarning(lcHosting).noquote() << message << detail;
    const std::optional<ScreenMode> playing = playingMode();
    CancelAbandonQuestion();
    CancelTimeUpQuestion();
    UnloadGame();
    m_GameScore = -1;
    if (playing)
        m_window.SetGameMode(ReadyModeOf(*playing));
    m_ctx.presenter.ShowError(message, detail, m_window.windowWidget());
}

// The game's movie kept the program busy past the watchdog's bound and was stopped: the game
// ends as failed, nothing is stored, and the game's ready screen follows.
void GameLifecycle::onMovieRunaway()
{
    const colGame::Ptr game = m_ctx.selection.CurrentGame();
    if (!m_loaded || m_InGameOver || !game || !game->FlashGame())
        return;
    endFailedGame(
        message(ProgramText::GameHung, u"<game>", game->Name()),
        message(ProgramText::MovieRanTooLong, u"[N]",
                QString::number(double(m_ctx.watchdog ? m_ctx.watchdog->bound().count() : 0) /
                                1000.0)));
}

void GameLifecycle::KeyPress(const GameKey& key)
{
    // A game that does not know the command answers nothing, which is ignored.
    if (m_loaded)
        SendGameMessage(key.command, key.info, 0);
}

void GameLifecycle::PlaceGame(const QRect& rect)
{
    m_place = rect;
    if (m_remote)
        m_remote->setGeometry(rect);
    if (m_spare)
        m_spare->setGeometry(rect);
}

void GameLifecycle::ChangeSkin()
{
    SendGameMessage(QStringLiteral("changeskin"), 0, 0);
}

// ---- The clock ----

void GameLifecycle::PauseTimer()
{
    m_ElapsedAtPause = m_StartTime.msecsTo(now());
    m_tmrShowTime.stop();
}

void GameLifecycle::ResumeTimer()
{
    m_StartTime = now().addMSecs(-m_ElapsedAtPause);
    m_tmrShowTime.start();
}

int GameLifecycle::TimeTaken() const
{
    return seconds(m_StartTime.msecsTo(now()));
}

int GameLifecycle::ShowTimeLeft()
{
    const colGame::Ptr& game = m_ctx.selection.CurrentGame();
    const int limit = game ? game->TimeLimit(m_Level) : 0;
    // Paused or in the instructions, the clock stands at the time of the pause.
    const ScreenMode mode = m_window.GameMode();
    int taken = -1;
    if (IsPlayingMode(mode))
        taken = TimeTaken();
    else if (m_loaded && (mode == Paused || mode == InstructionsMode))
        taken = seconds(m_ElapsedAtPause);
    int t = 0;
    if (taken >= 0)
        t = limit != 0 ? limit - taken : taken;
    if (t < 0)
        t = 0;
    m_screens.summary->SetTimeLeft(t);
    return t;
}

void GameLifecycle::Progress(int percent)
{
    m_screens.summary->SetComplete(percent);
}

void GameLifecycle::onTick()
{
    const int t = ShowTimeLeft();
    if (!IsPlayingMode(m_window.GameMode()))
        return;
    const colGame::Ptr& game = m_ctx.selection.CurrentGame();
    if (!game || game->TimeLimit(m_Level) <= 0 || t > 0)
        return;
    m_tmrShowTime.stop();
    if (const std::optional<int> points =
            ReplyPoints(SendGameMessage(QStringLiteral("score"), 0, 0)))
        m_GameScore = *points;
    if (gameFailed())
        return; // ended as failed from the event loop
    CancelAbandonQuestion();
    m_TimeUpAsked = true;
    const int answer = m_ctx.presenter.Ask(text(317), MsgBoxOption::YesNo, m_window.windowWidget());
    const bool closedByEnd = !m_TimeUpAsked;
    m_TimeUpAsked = false;
    if (closedByEnd || answer != MsgBoxResult::No)
        return; // the game ended meanwhile, or it plays on without the clock
    if (m_loaded && !m_InGameOver)
        TimeUp();
}

void GameLifecycle::TimeUp()
{
    SendGameMessage(QStringLiteral("timeup"), 0, 0);
    EndGame(false, -1);
}

// ---- Pause, instructions, abandon ----

void GameLifecycle::TogglePause(bool fromMinimise)
{
    const ScreenMode mode = m_window.GameMode();
    if (fromMinimise && (mode == Paused || mode == InstructionsMode || m_InGameOver))
        return;
    if (IsPlayingMode(mode)) {
        m_PausedMode = mode;
        m_window.SetModeQuietly(Paused);
        SendGameMessage(QStringLiteral("pause"), 0, 0);
        m_window.ShowPanel(Panel::Pause);
        PauseTimer();
    } else if (mode == Paused) {
        m_window.SetModeQuietly(m_PausedMode);
        SendGameMessage(QStringLiteral("unpause"), 0, 0);
        m_window.ShowPanel(Panel::Game);
        ResumeTimer();
    } else if (mode == InstructionsMode && m_loaded) {
        if (m_instructionsFromPause) {
            // Opened from the pause screen: back to it, the clock still stopped.
            m_window.SetModeQuietly(Paused);
            m_window.ShowPanel(Panel::Pause);
        } else {
            m_window.SetModeQuietly(m_window.ReturnMode());
            m_window.ShowPanel(Panel::Game);
            ResumeTimer();
        }
    } else {
        return;
    }
    m_window.MakePanel();
}

void GameLifecycle::Instructions()
{
    const colGame::Ptr& game = m_ctx.selection.CurrentGame();
    if (!game)
        return;
    const ScreenMode mode = m_window.GameMode();
    if (mode == InstructionsMode)
        return;
    // From the pause screen the clock is stopped already and stays so.
    const bool playing = IsPlayingMode(mode);
    if (playing)
        PauseTimer();
    try {
        m_screens.instructions->ShowInstructions(*game, m_Level);
        m_instructionsFromPause = mode == Paused;
        m_window.SetGameMode(InstructionsMode);
    } catch (const std::exception& error) {
        m_ctx.presenter.ShowError(
            message(ProgramText::ShowInstructionsFailed, u"<game>", game->Name()),
            ErrorDescription(error), m_window.windowWidget());
        if (playing)
            ResumeTimer();
    }
}

void GameLifecycle::AbandonGame()
{
    if (!m_loaded || m_AbandonAsked || m_InGameOver)
        return;
    m_AbandonAsked = true;
    const auto done = qScopeGuard([this] { m_AbandonAsked = false; });
    // Once the time has run out and the player played on, the game is scored with the points
    // it had then: the question says so (a library without that text asks the usual one).
    QString question = m_GameScore >= 0 ? text(kAbandonScoredText) : QString();
    if (question.isEmpty())
        question = text(301);
    if (m_ctx.presenter.Ask(question, MsgBoxOption::YesNo, m_window.windowWidget()) !=
        MsgBoxResult::Yes)
        return;
    if (!m_loaded || m_InGameOver)
        return; // the game ended while the question was open
    if (m_GameScore < 0) {
        const std::optional<ScreenMode> playing = playingMode();
        m_tmrShowTime.stop();
        SendGameMessage(QStringLiteral("gameover"), 0, 0);
        UnloadGame();
        m_window.SetGameMode(ReadyModeOf(playing.value_or(PracticePlaying)));
    } else {
        // The player chose to stop and be scored: a paused game (or its instructions) goes back
        // to play first, since an end outside play is not carried out.
        for (int i = 0; i < 2 && !IsPlayingMode(m_window.GameMode()); ++i)
            TogglePause(false);
        EndGame(false, -1);
    }
}

void GameLifecycle::CancelAbandonQuestion()
{
    if (m_AbandonAsked)
        m_ctx.presenter.CancelOpenDialog(MsgBoxResult::No);
}

// The game ended while the time-up question waited: the question has nothing left to decide.
void GameLifecycle::CancelTimeUpQuestion()
{
    if (!m_TimeUpAsked)
        return;
    m_TimeUpAsked = false;
    m_ctx.presenter.CancelOpenDialog(MsgBoxResult::No);
}

// ---- End of game ----

void GameLifecycle::GameOver(bool completed, int score)
{
    // A game asks from inside its own call: end it once that call has returned.
    Q_UNUSED(completed);
    Q_UNUSED(score);
    if (m_loaded)
        m_tmrGameOver.start();
}

// The playing mode the game runs in, also while it is paused or its instructions are shown.
std::optional<ScreenMode> GameLifecycle::playingMode() const
{
    ScreenMode mode = m_window.GameMode();
    if (mode == InstructionsMode)
        mode = m_window.ReturnMode();
    if (mode == Paused)
        mode = m_PausedMode;
    return IsPlayingMode(mode) ? std::optional(mode) : std::nullopt;
}

void GameLifecycle::EndGame(bool completed, int score)
{
    CancelAbandonQuestion();
    if (m_InGameOver || !m_loaded)
        return;
    m_InGameOver = true;
    const auto done = qScopeGuard([this] { m_InGameOver = false; });

    // Paused or in the instructions, the game is not ended: only its clock and sounds stop,
    // nothing is scored, and it stays loaded on the screen it is on until it is continued.
    const ScreenMode mode = m_window.GameMode();
    if (!IsPlayingMode(mode)) {
        qCInfo(lcHosting) << "an end of game outside play is not carried out; mode"
                          << ModeNumber(mode);
        m_tmrShowTime.stop();
        for (const QString& name : {kHum, kHeart})
            m_ctx.sounds.Item(name).Halt();
        return;
    }
    CancelTimeUpQuestion();
    int step = 1;
    try {
        m_tmrShowTime.stop();
        const int timeLeft = ShowTimeLeft();
        if (!completed)
            SendGameMessage(QStringLiteral("gameover"), 0, 0);
        if (score == -1) {
            if (m_GameScore >= 0) {
                step = 3;
                score = m_GameScore;
            } else {
                step = 4;
                score = ReplyPoints(SendGameMessage(QStringLiteral("score"), 0, 0)).value_or(0);
            }
        }
        if (gameFailed())
            return; // no points to trust: ended as failed from the event loop
        step = 5;
        for (const QString& name : {kHum, kHeart})
            m_ctx.sounds.Item(name).Halt();
        scoreAndRecord(mode, score, timeLeft, step);
    } catch (const std::exception& error) {
        QString answer;
        m_ctx.presenter.MsgBox(
            message(ProgramText::EndGameFailedAt, u"[N]", QString::number(step)) +
                QStringLiteral(": ") + ErrorDescription(error),
            MsgBoxOption::OkOnly, m_window.windowWidget(), answer, 16, QString(), QString());
        // What was stored stays stored; the game goes and the screen moves on as it would.
        if (m_loaded)
            UnloadGame();
        m_GameScore = -1;
        showNextScreen(mode);
    }
}

void GameLifecycle::scoreAndRecord(ScreenMode mode, int score, int timeLeft, int& step)
{
    const colGame::Ptr game = m_ctx.selection.CurrentGame();
    const colPlayer::Ptr player = m_ctx.selection.CurrentPlayer();
    if (!game || !player)
        throw AppError(91, QStringLiteral("GameOver"), QStringLiteral("No game or player."));

    step = 9;
    const PlayScore scored = ScorePlay(score, timeLeft, game->TimeLimit(m_Level), m_Level);
    step = 11;
    if (scored.overflow == ScoreOverflow::TimeBonus)
        throw AppError(ErrorNumber::Overflow, QStringLiteral("GameOver"),
                       QStringLiteral("Overflow"));
    const int timeBonus = int(scored.timeBonus);
    const qint64 levelBonus = scored.levelBonus;
    step = 13;
    if (scored.overflow == ScoreOverflow::Total)
        throw AppError(ErrorNumber::Overflow, QStringLiteral("GameOver"),
                       QStringLiteral("Overflow"));
    const qint64 total = scored.total;
    step = 14;
    const int award = scored.award;

    step = 15;
    ::GameScore shown;
    shown.points = score;
    shown.timeLeft = timeLeft;
    shown.timeBonus = timeBonus;
    shown.level = m_Level;
    shown.levelBonus = int(levelBonus);
    shown.total = int(total);
    shown.award = award == 1;
    m_screens.score->ShowScore(m_window.windowWidget(), shown);

    // The result is stored as soon as the dialog has closed, before the game is taken away, so
    // that a program ended in between keeps it.
    if (mode == DailyPlaying) {
        Selection& selection = m_ctx.selection;
        step = 17;
        if (!selection.CurrentWorkout()) {
            selection.setCurrentWorkout(player->Workouts().Add());
            step = 18;
            selection.CurrentWorkout()->Mode = WorkoutRules::kDailyMode;
            selection.CurrentWorkout()->Save();
        }
        step = 19;
        m_ctx.rules.RecordResult(*selection.CurrentWorkout(), player->Key, game->Key, score,
                                 timeLeft, int(total), m_Level, award);
        step = 20;
        selection.setCurrentPlayerGame(m_ctx.rules.DailyProgress(*player, *game));
        CPlayerGame& progress = *selection.CurrentPlayerGame();
        step = 21;
        const DailyLevelStep next =
            StepDailyLevel(award, progress.UnspentAwards, progress.Level(), game->Levels());
        progress.AddAward(award);
        step = 22;
        progress.UnspentAwards = next.unspentAwards;
        if (next.rose) {
            step = 25;
            progress.SetLevel(next.level);
        }
        step = 26;
        progress.Save();
        step = 16;
        UnloadGame();
        step = 26;
        if (m_ctx.rules.IsWorkoutComplete(selection.CurrentWorkout())) {
            m_ctx.rules.CompleteWorkout(*player, *selection.CurrentWorkout());
            m_window.SetGameMode(ScreenMode::Progress);
        } else {
            m_window.SetGameMode(DailyList);
        }
    } else {
        step = 26;
        player->GamesPlayed(0, false).Update(player->Key, game->Key, score, timeLeft, int(total), 3,
                                             m_Level, 0);
        step = 16;
        UnloadGame();
        m_window.SetGameMode(ReadyModeOf(mode));
    }
    m_ctx.sounds.Item(QStringLiteral("fanfare")).Play(CSound::kOnce);
}

// After a failed end: the screen the end would have reached.
void GameLifecycle::showNextScreen(ScreenMode mode)
{
    m_window.SetGameMode(mode == DailyPlaying ? DailyList : ReadyModeOf(mode));
}
