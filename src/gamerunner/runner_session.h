#pragma once

#include "gameproc/endpoint.h"
#include "gameproc/frames.h"
#include "gamerunner/no_network.h"
#include "movie/movie_watchdog.h"
#include "skin/controls/picture_provider.h"
#include "skin/screen_info.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class GameArea;
class QQmlError;
class MoviePlayer;
class ProxyFramework;

// What a game runner may touch once its game is known; the confinement is built from it.
struct RunnerNeeds {
    QString gameFolder;    // the game's own folder (movie, plugin, its files), read only
    QString programFolder; // images/ and Instructions/ beneath it, read only
};

// The game runner's side of one game: it loads the game the host names (a movie, an
// instructions movie or a plugin) into a window of its own on the offscreen platform, answers
// the host's calls, passes on the game's calls to the host, replays the host's input, and draws
// the window into the shared frames whenever something in it was painted (at most once per
// display frame, and only into a slot the host has given back).
//
// The runner ends when the host unloads the game or its socket closes.
class RunnerSession final : public QObject, private PictureProvider {
    Q_OBJECT
public:
    using Confine = std::function<void(const RunnerNeeds&)>;
    RunnerSession(int socketFd, std::unique_ptr<gameproc::SharedFrames> frames, Confine confine);
    ~RunnerSession() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void prepareMoviePlayer();
    void handle(const gameproc::Record& record);
    void load(const gameproc::Record& record);
    void call(const gameproc::Record& record);
    void input(const gameproc::Record& record);
    void resizeGame(const QSize& size);
    QVariant askHost(const QString& member, const QVariantList& args);
    void onFlashCall(const QString& request);
    // A movie's script error, for the host's log and for checks of the movie.
    void sendScriptError(const QQmlError& error, bool loading);
    void scheduleFrame();
    void sendFrame();
    QImage NamedPicture(const QString& name) override;

    gameproc::Endpoint m_end;
    std::unique_ptr<gameproc::SharedFrames> m_frames;
    Confine m_confine;
    NoNetworkFactory m_noNetwork; // outlives the movie's engine, made after it
    bool m_loaded = false;
    std::unique_ptr<QWidget> m_top;
    std::unique_ptr<MovieWatchdog> m_watchdog;
    QPointer<MoviePlayer> m_movie;
    QPointer<QWidget> m_plugin;
    GameArea* m_area = nullptr;
    ProxyFramework* m_framework = nullptr;
    std::unique_ptr<ScreenInfo> m_screen;

    QRegion m_dirty;                     // painted since the last frame sent
    QRegion m_slotStale[2];              // painted since each slot was last drawn
    bool m_slotBusy[2] = {false, false}; // sent, not yet given back by the host
    int m_nextSlot = 0;
    bool m_rendering = false;
    bool m_hostShows = true;
    QTimer m_frameTimer;
    QTimer m_aliveTimer;
    QElapsedTimer m_sinceFrame;
    QElapsedTimer m_clock;
    Qt::MouseButtons m_buttons;
};
