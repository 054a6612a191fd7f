// trellis-game-runner: plays one game for the host in a process of its own, on the offscreen
// platform, drawing into memory the host shows. The host starts it with
//     trellis-game-runner --socket <fd> --frames <fd>
// where the socket is its end of the host's stream socket pair and frames the shared frame
// memory (gameproc/frames.h); both are inherited descriptors.

#include "gameproc/frames.h"
#include "gamerunner/runner_session.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int FdArgument(int argc, char** argv, const char* name)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::atoi(argv[i + 1]);
    return -1;
}

// Confinement of the runner: applied once, when the host has named the game and before any of
// the game's code is loaded. Nothing is applied here yet; the sandbox library fills this in.
//
// What the runner needs, everything else may be denied:
//   - reading: needs.gameFolder (the game's movie or plugin library and its files), the
//     program folder's images/ and Instructions/ (needs.programFolder), the Qt libraries,
//     plugins, QML modules and fonts (fontconfig cache included), and libtrellis_controls.so
//     beside the program;
//   - writing: only a private temporary folder (TMPDIR); the game's settings and player data
//     are written by the host through framework calls, never by the runner;
//   - descriptors: the socket (--socket) and the frame memory (--frames), both already open,
//     plus stdin/stdout/stderr; no new sockets, no display connection, no network;
//   - threads: the QML engine's and the movie watchdog's; no new processes.
void ConfineRunner(const RunnerNeeds& needs)
{
    Q_UNUSED(needs);
}

} // namespace

int main(int argc, char** argv)
{
    // Never the display server: the game draws offscreen, the host shows it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    const int socketFd = FdArgument(argc, argv, "--socket");
    const int framesFd = FdArgument(argc, argv, "--frames");
    if (socketFd < 0 || framesFd < 0) {
        std::fprintf(stderr, "usage: trellis-game-runner --socket <fd> --frames <fd>\n");
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QString error;
    std::unique_ptr<gameproc::SharedFrames> frames =
        gameproc::SharedFrames::attach(framesFd, &error);
    if (!frames) {
        std::fprintf(stderr, "trellis-game-runner: %s\n", qPrintable(error));
        return 2;
    }
    RunnerSession session(socketFd, std::move(frames), ConfineRunner);
    return app.exec();
}
