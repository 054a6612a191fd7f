#pragma once

#include <QObject>
#include <QSet>
#include <functional>
#include <trellis/framework.h>

class AppSettings;
class CResource;
class CSkin;
class GameWindow;
class MessagePresenter;
class ScreenInfo;
class colGame;
class CSound;
class colSound;
struct Selection;

// "resize": scales the game's controls named by value (one widget or a list of them) for the
// screen's density.
void ResizeGameControls(const QVariant& named, const ScreenInfo& screen);

// The running game as the framework reaches it: the clock and the end of the game.
class RunningGame {
public:
    virtual ~RunningGame() = default;

    // The summary bar's completion, in percent.
    virtual void Progress(int percent) = 0;
    // The game has finished (completed: by itself); score -1 when no points are given.
    virtual void GameOver(bool completed, int score) = 0;
    // Whole seconds of play so far.
    virtual int TimeTaken() const = 0;
    virtual void PauseTimer() = 0;
    virtual void ResumeTimer() = 0;
};

// What the framework object answers from: the program's settings, strings, sounds, skin and
// choices of the moment. Every answer reads them at the moment of the call.
struct FrameworkContext {
    QString programFolder; // ends with "/"
    const AppSettings& settings;
    const CResource& resources;
    MessagePresenter& presenter;
    colSound& sounds;
    Selection& selection;
    const colGame& games;
    std::function<CSkin*()> currentSkin;
    const ScreenInfo& screen;
};

// The one object through which every game reaches the host. A plugin game receives it in
// its property "CogwellFrameWork"; a movie game's calls arrive at Message through the movie
// channel. It keeps no game state of its own: without a current game or player the members
// that need one raise AppError to the caller.
class CCogwellFramework final : public QObject, public CogwellFramework {
    Q_OBJECT
    Q_INTERFACES(CogwellFramework)
public:
    explicit CCogwellFramework(FrameworkContext context);

    // The main window and the game lifecycle, once they exist (the object is made first).
    void setWindow(GameWindow* window) { m_window = window; }
    void setRunningGame(RunningGame* game) { m_game = game; }
    // The screen games are scaled for, and the size of the area a game plays in (empty
    // without a window).
    const ScreenInfo& screen() const { return m_ctx.screen; }
    QSize gameAreaSize() const;

    // The game is being unloaded: every sound it started stops (loops too), and the current
    // game's own sounds are forgotten with their buffers.
    void StopGameSounds();

    void SkinButton(ZorButton* button, const QString& name) override;
    void SkinPicbox(cTransPictureBox* picture, const QString& name) override;
    int MsgBox(const QString& message, int options, QWidget* parent, QString& answer, int fontSize,
               const QString& disallowed, const QString& bigMessage) override;
    void ShowError(const QString& message, const QString& errDesc, QWidget* parent) override;
    QVariant Message(const QString& cmd, const QVariant& info1, const QVariant& info2) override;
    QString PlayerGameInfo(int level) override;
    void SetPlayerGameInfo(int level, const QString& value) override;
    void DrawBackground(QPainter& painter, bool showArea) override;
    QImage GetPicture(const QString& picName) override;
    QString Lang() override;
    QString GetString(int index) override;
    QString GetSetting(const QString& section, const QString& name) override;
    void SaveSetting(const QString& section, const QString& name, const QString& value) override;
    QString LangString(const QString& name) override;
    bool OnlineFlag() override;
    void LoadPicBox(cTransPictureBox* picture, const QString& fileName, int fileType) override;
    QList<QImage> LoadImageList(const QString& id) override;

private:
    void playSound(const QString& name, const QVariant& mode);
    RunningGame& runningGame() const;
    GameWindow& window() const;
    QWidget* dialogParent(QWidget* parent) const;

    FrameworkContext m_ctx;
    GameWindow* m_window = nullptr;
    RunningGame* m_game = nullptr;
    QSet<CSound*> m_programSoundsPlayed; // of m_ctx.sounds, which keeps them for the run
};
