#pragma once

#include "app/program_texts.h"
#include "hosting/framework.h"
#include "hosting/game_host.h"
#include "hosting/screen_mode.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <optional>

class AppSettings;
class CResource;
class Clock;
class GameArea;
class GameSummary;
class GameWindow;
class InstructionsDisplay;
class MessagePresenter;
class MovieWatchdog;
class PictureProvider;
class RemoteGame;
struct GameCallAnswer;
struct RunnerReach;
class CGame;
class ScoreDisplay;
class WorkoutRules;
class colSound;
struct GameScore;
struct Selection;

// What the lifecycle works with besides the window and its screens.
struct LifecycleContext {
    QString programFolder;         // ends with "/"
    PictureProvider* skinPictures; // the skin's pictures for movies, or none
    MovieWatchdog* watchdog;       // watches the game's movie, or none
    const AppSettings& settings;
    const CResource& resources;
    MessagePresenter& presenter;
    colSound& sounds;
    Selection& selection;
    const Clock& clock;
    WorkoutRules& rules;
};

// The screens the lifecycle fills.
struct GameScreens {
    GameSummary* summary;
    InstructionsDisplay* instructions;
    ScoreDisplay* score;
};

// One game's run inside the main window, from "play game" until it is scored or abandoned:
// loading a movie or plugin game into the game area, the clock, pause and instructions, the
// abandon and time-up questions, the end of game with its score, the stored result and the
// rewards, and the next screen.
//
// A game is never destroyed inside a call into it or out of it: a game's "gameover" ends the
// game from a zero-delay timer once its call has returned, and game objects are deleted later.
class GameLifecycle final : public QObject, public GameHost, public RunningGame {
    Q_OBJECT
public:
    GameLifecycle(LifecycleContext context, GameWindow& window, CCogwellFramework& framework,
                  GameScreens screens, QObject* parent = nullptr);
    ~GameLifecycle() override;

    // GameHost: what the window asks.
    void StartGame(int level) override;
    void AbandonGame() override;
    void Instructions() override;
    void TogglePause(bool fromMinimise) override;
    void UnloadGame() override;
    void KeyPress(const GameKey& key) override;
    void PlaceGame(const QRect& rect) override;
    void ChangeSkin() override;
    void PrepareGame() override;

    // RunningGame: what a game reaches through the framework. GameOver from a game is queued.
    void Progress(int percent) override;
    void GameOver(bool completed, int score) override;
    int TimeTaken() const override;
    void PauseTimer() override;
    void ResumeTimer() override;

    // Loads and starts the current game at level; false when it failed (reported).
    bool startGame(int level);
    QVariant SendGameMessage(const QString& cmd, const QVariant& info1, const QVariant& info2);
    // The host's "Message" call to the game movie; the movie's answer unchanged.
    QString MessageToFlash(const QString& cmd, const QString& info1, const QString& info2);
    int ShowTimeLeft();
    void CancelAbandonQuestion();
    // Closes the time-up question (the game ended while it was open).
    void CancelTimeUpQuestion();
    void TimeUp();
    // The end of game itself, run at once (GameOver from a game queues it).
    void EndGame(bool completed, int score);

    int Level() const { return m_Level; }
    int GameScore() const { return m_GameScore; }
    bool InGameOver() const { return m_InGameOver; }
    bool ClockRunning() const { return m_tmrShowTime.isActive(); }
    // The loaded game (movie or plugin) as it shows in the game area: the game runner's
    // frames; none while no game is loaded.
    RemoteGame* remoteGame() const;
    QWidget* gameControl() const;

    // The score dialog in use (tests close it in place of a person).
    void setScoreDisplay(ScoreDisplay& score) { m_screens.score = &score; }
    // The clock's tick interval, 500 ms; tests may shorten it.
    void setTickInterval(int ms) { m_tmrShowTime.setInterval(ms); }

private:
    QString onFlashCall(const QString& request);
    void onGameCall(const QString& member, const QVariantList& args, GameCallAnswer& answer);
    void onMovieRunaway();
    // The game's runner crashed, ended or stopped answering: the game ends as failed.
    void onRunnerFailed(int failure, const QString& detail);
    void endFailedGame(const QString& message, const QString& detail);
    bool gameFailed() const;
    // A runner started ahead of time for this reach, made here when there is none.
    RemoteGame* takeRunner(const RunnerReach& reach);
    // What the game's runner may read: the folder of its movie or plugin, and the program's.
    RunnerReach reachOf(const CGame& game) const;
    void onTick();
    void loadMovie(const QString& file);
    void loadPlugin(const QString& folder, const QString& component);
    void removeGame();
    // The mode of the game in play, paused or behind its instructions; none without one.
    std::optional<ScreenMode> playingMode() const;
    QDateTime now() const;
    int seconds(qint64 msecs) const;
    void scoreAndRecord(ScreenMode mode, int score, int timeLeft, int& step);
    void showNextScreen(ScreenMode mode);
    QString text(int id) const;
    // A program text with one placeholder filled in.
    QString message(ProgramText::Id id, QStringView placeholder = {},
                    const QString& value = {}) const;

    LifecycleContext m_ctx;
    GameWindow& m_window;
    CCogwellFramework& m_framework;
    GameScreens m_screens;

    QPointer<RemoteGame> m_remote;
    QPointer<RemoteGame> m_spare;
    bool m_isMovie = false;
    QRect m_place;

    int m_Level = 1;
    int m_GameScore = -1;
    QDateTime m_StartTime;
    qint64 m_ElapsedAtPause = 0; // msecs
    ScreenMode m_PausedMode = ScreenMode::MainMenu;
    bool m_AbandonAsked = false;
    bool m_TimeUpAsked = false; // cleared when the end of game closes the question
    bool m_InGameOver = false;
    bool m_loaded = false;
    bool m_instructionsFromPause = false;
    bool m_reportedCallError = false;
    QTimer m_tmrShowTime;
    QTimer m_tmrGameOver;
};
