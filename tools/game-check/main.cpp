// game-check [--play] [--time-limit <seconds>] <game folder>
//
// Checks a game folder as it lies in a program folder (<program folder>/<game>/, the form a
// user has and the build stages): the program folder is the game folder's parent, which holds
// the category files (Categories/), the instructions movies (Instructions/<ID>.qml) and the
// language libraries (<code>.dll). Prints one line per problem, "<file>: <problem>", the file
// named relative to the program folder, and exits with 1 when there is any, else prints
// "<game>: ok" and exits with 0; 2 when called wrongly.
//
// Without --play: GameSettings.ini, the component's file and whether it loads (a movie without
// errors, a plugin's game area made), the instructions movie, and the sounds' format.
// With --play, each level is also played offscreen through the game protocol. A level lasts
// until the game ends itself or its time limit passes; --time-limit caps every level at that
// many seconds (a level without a limit plays 60 seconds unless capped).
//
// Nothing in the checked folders is written: the game runs in a temporary copy of the program
// folder with an empty database and one player.

#include "check_report.h"
#include "game_facts.h"
#include "play_session.h"
#include "scratch_program.h"
#include "settings_check.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

void printError(const QString& line)
{
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

void dropDiagnostics(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg)
        printError(message);
}

int usage()
{
    printError(QStringLiteral("usage: game-check [--play] [--time-limit <seconds>] <game folder>"));
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    // Offscreen, without a graphics processor, unless the caller chose otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    // The program's and the toolkit's own diagnostics would repeat what the report says;
    // QT_LOGGING_RULES (e.g. "trellis.gamecheck.debug=true") shows them.
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        qInstallMessageHandler(dropDiagnostics);
    QApplication app(argc, argv);

    bool play = false;
    PlayOptions options;
    QString folderArgument;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--play")) {
            play = true;
        } else if (args[i] == QLatin1String("--time-limit") && i + 1 < args.size()) {
            bool ok = false;
            options.timeLimit = args[++i].toInt(&ok);
            if (!ok || options.timeLimit < 1)
                return usage();
        } else if (args[i].startsWith(QLatin1Char('-')) || !folderArgument.isEmpty()) {
            return usage();
        } else {
            folderArgument = args[i];
        }
    }
    if (folderArgument.isEmpty())
        return usage();
    const QFileInfo folder(folderArgument);
    if (!folder.isDir()) {
        printError(QStringLiteral("game-check: %1 is not a folder").arg(folderArgument));
        return 2;
    }
    const QString gameFolder = QDir::cleanPath(folder.absoluteFilePath());
    const GameFacts game =
        ReadGameFacts(QFileInfo(gameFolder).absolutePath(), QFileInfo(gameFolder).fileName());

    // A game's source folder (games/<id>/ of this tree) is not what the program reads.
    if (QFileInfo::exists(QDir(gameFolder).filePath(QStringLiteral("sounds.ini"))) &&
        !QFileInfo::exists(QDir(gameFolder).filePath(QStringLiteral("sounds"))))
        printError(QStringLiteral("game-check: %1 looks like a game's source folder; check the "
                                  "game as staged in a program folder (build/stage/%2)")
                       .arg(folderArgument, game.folder));

    CheckReport report;
    if (CheckSettings(game, report)) {
        CheckFiles(game, report);
        if (!game.component.isEmpty()) {
            ScratchProgram program(game, report);
            if (program.ready()) {
                PlaySession session(game, program, report);
                if (session.checkLoads() && play)
                    for (int level = 1; level <= game.levels; ++level)
                        session.playLevel(level, options);
            }
        }
    }
    if (!report.clean()) {
        printError(QStringLiteral("game-check: %1 problem(s) in %2")
                       .arg(report.lines().size())
                       .arg(game.folder));
        return 1;
    }
    std::fprintf(stdout, "%s: ok\n", game.folder.toLocal8Bit().constData());
    return 0;
}
