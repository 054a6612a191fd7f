#pragma once

#include "hosting/framework.h"
#include "hosting/game_window.h"
#include "hosting/remote_game.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

class CheckReport;
class RemoteGame;
struct GameCallAnswer;
class ScratchProgram;
struct GameFacts;

// How long a played level may last.
struct PlayOptions {
    // At most this many seconds per level; 0: the level's own time limit.
    int timeLimit = 0;
    // Seconds a level without a time limit is played when timeLimit is 0.
    int untimedSeconds = 60;
};

// Runs the game under check the way the program runs it: in a game runner of its own, confined
// as the program confines it, shown in an offscreen game area of the program's size, with the
// framework object answering from a scratch program folder. Reports every fault of the game's
// side of the conversation, and a game that crashes or stops responding.
class PlaySession final : public QObject, public RunningGame, public GameWindow {
    Q_OBJECT
public:
    PlaySession(const GameFacts& game, ScratchProgram& program, CheckReport& report);
    ~PlaySession() override;

    // Loads the game and its instructions movie once and removes them again; false when the
    // game did not load.
    bool checkLoads();
    // One game at level: "init" (movies), "start", keys and a click, "score", "pause" and
    // "unpause", then play until the game ends itself or the time is up ("score", "timeup",
    // "gameover"), and "unload".
    void playLevel(int level, const PlayOptions& options);

    // RunningGame: what the game reaches through the framework.
    void Progress(int percent) override;
    void GameOver(bool completed, int score) override;
    int TimeTaken() const override;
    void PauseTimer() override {}
    void ResumeTimer() override {}

    // GameWindow: the game area is this session's offscreen widget.
    ScreenMode GameMode() const override { return ScreenMode::PracticePlaying; }
    void SetGameMode(ScreenMode) override {}
    void SetModeQuietly(ScreenMode) override {}
    ScreenMode ReturnMode() const override { return ScreenMode::PracticePlaying; }
    void ShowPanel(Panel) override {}
    void MakePanel() override {}
    void LayoutWindow() override {}
    void PaintGameAreaBackground() override {}
    QWidget* gameArea() const override { return m_area.get(); }
    QRect gameAreaRect() const override { return {0, 0, 628, 601}; }
    QWidget* windowWidget() override { return m_area.get(); }
    QImage DrawBackground(bool showArea) const override;
    QImage GameAreaSurface() const override { return DrawBackground(true); }
    void ShowDebug(const QString&) override {}

private:
    bool loadGame();
    void unloadGame();
    QVariant send(const QString& cmd, const QVariant& info1, const QVariant& info2);
    void checkScore(const QVariant& reply);
    void reportRunaway();
    // The game can play no further: its script was stopped, or its runner failed.
    bool stopped() const;
    // A game runner for the game (or its instructions) in the game area, its calls answered.
    RemoteGame* makeRunner();
    void onGameCall(const QString& member, const QVariantList& args, GameCallAnswer& answer);
    QString onFlashCall(const QString& request);
    void observe(const QString& cmd, const QVariant& info1, const QVariant& info2,
                 const QVariant& reply, const QString& error);
    void reportScriptError(const QUrl& file, int line, const QString& description);
    void checkInstructions();
    // Runs the event loop for up to ms, pressing keys every few hundred milliseconds when
    // pressKeys is true; returns early once the game has ended itself.
    void play(int ms, bool pressKeys);
    // A key pressed with the text it types, as the window passes it on to the game.
    void pressKey(Qt::Key key, const QString& text);
    void problem(const QString& text);

    const GameFacts& m_game;
    ScratchProgram& m_program;
    CheckReport& m_report;
    std::unique_ptr<QWidget> m_area;
    QPointer<RemoteGame> m_remote;
    bool m_isMovie = false;
    // The first error of a movie that did not load (the rest follow from it).
    bool m_loadErrorReported = false;

    // The level being played.
    int m_level = 0;
    QElapsedTimer m_clock;
    QList<int> m_progress;
    int m_endings = 0;
    int m_moviePoints = -1;
    int m_keysPressed = 0;
    bool m_runaway = false;
};
