// trellis-game-runner: plays one game for the host in a process of its own, on the offscreen
// platform, drawing into memory the host shows. The host starts it with
//     trellis-game-runner --socket <fd> --frames <fd> --temp <folder> [--memory-mb <n>]
//                         [--game <folder> --program <folder>]
// where the socket is its end of the host's stream socket pair and frames the shared frame
// memory (gameproc/frames.h), both inherited descriptors; the temporary folder is the only one
// the runner may write in (the host makes it and removes it when the runner has ended); the
// memory bound is the address space it may use (1024 MiB when not given). The game's folder and
// the program's, when given, are all it may read besides Qt and the system, from its start.

#include "gameproc/frames.h"
#include "gamerunner/runner_session.h"
#include "hosting/logging.h"
#include "sandbox/confinement.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace {

const char* Argument(int argc, char** argv, const char* name)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    return nullptr;
}

int FdArgument(int argc, char** argv, const char* name)
{
    const char* value = Argument(argc, argv, name);
    return value ? std::atoi(value) : -1;
}

// The folders of the program the runner's games use: the movies' pictures, the instructions
// movies, the progress chart and the controls library beside the runner.
QStringList ProgramFolders(const QString& programFolder)
{
    QStringList folders;
    for (const char* name : {"images", "Images", "Instructions", "chart"})
        folders << QDir(programFolder).filePath(QLatin1String(name));
    // Known before QCoreApplication is: the runner's own file.
    const QDir runnerFolder = QFileInfo(QStringLiteral("/proc/self/exe"))
                                  .canonicalFilePath()
                                  .section(QLatin1Char('/'), 0, -2);
    for (const QFileInfo& library :
         runnerFolder.entryInfoList({QStringLiteral("libtrellis*.so*")}, QDir::Files))
        folders << library.absoluteFilePath();
    return folders;
}

// What a runner reads once its game is known: the game's folder, the program's folders games
// use, and what Qt and the system need.
QStringList GameReading(const RunnerNeeds& needs)
{
    QStringList readOnly = sandbox::defaultReadOnlyPaths();
    if (!needs.gameFolder.isEmpty())
        readOnly << needs.gameFolder;
    if (!needs.programFolder.isEmpty())
        readOnly << ProgramFolders(needs.programFolder);
    return readOnly;
}

// The confinement, before QApplication and before any thread: no new privileges, the call
// filter (no sockets, no processes, no exec), the limits, and a Landlock layer that lets the
// process write only in its temporary folder and make no TCP connection. A runner told its game
// reads only that game's folders from here on; one prepared without it reads everywhere until
// the host names the game (ConfineRunner), which leaves the threads Qt started meanwhile outside
// the narrowing.
sandbox::ConfineReport ConfineProcess(int socketFd, int framesFd, const QString& tempFolder,
                                      qint64 memoryMb, const RunnerNeeds& needs)
{
    sandbox::ConfinePolicy policy;
    if (needs.gameFolder.isEmpty())
        policy.readOnly << QStringLiteral("/");
    else
        policy.readOnly = GameReading(needs);
    policy.readWrite << tempFolder;
    policy.hostSocketFd = socketFd;
    policy.keepDescriptors << framesFd;
    policy.addressSpaceBytes = memoryMb << 20;
#ifdef __SANITIZE_ADDRESS__
    // The address sanitizer reserves terabytes of shadow memory.
    policy.addressSpaceBytes = 0;
#endif
    return sandbox::confineProcess(policy);
}

QString g_tempFolder;

// The runner's second confinement, when the host has named the game and before any of the
// game's code is loaded, for a runner started without its game: from here on the loading thread
// reads only the game's folders. The game's settings and player data are written by the host
// through framework calls, never here.
void ConfineRunner(const RunnerNeeds& needs)
{
    const QStringList readOnly = GameReading(needs);
    QString error;
    if (sandbox::narrowFileAccess(readOnly, {g_tempFolder}, &error))
        qCInfo(lcHosting).noquote()
            << "Game runner reads only" << needs.gameFolder << "and" << readOnly.size() - 1
            << "folders of the program, Qt and the system";
    else
        qCWarning(lcHosting).noquote() << "Game runner reading not narrowed:" << error;
}

} // namespace

int main(int argc, char** argv)
{
    // A movie's scene is drawn afresh at every frame in pictures of a megabyte or more: kept in
    // the heap once freed, they are not mapped and faulted in again sixty times a second.
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    // Never the display server: the game draws offscreen, the host shows it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    const int socketFd = FdArgument(argc, argv, "--socket");
    const int framesFd = FdArgument(argc, argv, "--frames");
    const char* temp = Argument(argc, argv, "--temp");
    const char* memory = Argument(argc, argv, "--memory-mb");
    const qint64 memoryMb = memory ? std::atoll(memory) : 1024;
    const char* game = Argument(argc, argv, "--game");
    const char* program = Argument(argc, argv, "--program");
    const RunnerNeeds needs{
        game ? QFileInfo(QFile::decodeName(game)).absoluteFilePath() : QString(),
        program ? QFileInfo(QFile::decodeName(program)).absoluteFilePath() : QString()};
    if (socketFd < 0 || framesFd < 0 || !temp || !QFileInfo(QFile::decodeName(temp)).isDir() ||
        memoryMb <= 0) {
        std::fprintf(stderr, "usage: trellis-game-runner --socket <fd> --frames <fd> --temp "
                             "<folder> [--memory-mb <n>]\n");
        return 2;
    }
    g_tempFolder = QFileInfo(QFile::decodeName(temp)).absoluteFilePath();
    // Whatever Qt, the fonts or a game would keep goes into the temporary folder.
    for (const char* variable :
         {"TMPDIR", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        qputenv(variable, QFile::encodeName(g_tempFolder));
    // The report goes to the log; the host says once what this kernel leaves out.
    ConfineProcess(socketFd, framesFd, g_tempFolder, memoryMb, needs);

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QString error;
    std::unique_ptr<gameproc::SharedFrames> frames =
        gameproc::SharedFrames::attach(framesFd, &error);
    if (!frames) {
        std::fprintf(stderr, "trellis-game-runner: %s\n", qPrintable(error));
        return 2;
    }
    // A runner confined to its game at the start loads only that game.
    RunnerSession session(socketFd, std::move(frames),
                          needs.gameFolder.isEmpty() ? RunnerSession::Confine(ConfineRunner)
                                                     : RunnerSession::Confine());
    return app.exec();
}
