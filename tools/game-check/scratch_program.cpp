/*
 * Builds a throwaway program folder in a temporary directory and starts the program's own core
 * inside it, so one game can be run without touching the checked folders. The constructor copies
 * the game and the shared parts of the program folder, creates an empty database, loads the
 * catalogue and players, adds one player, selects the game, loads a skin and only then makes the
 * framework. Any failure adds a report line and returns early with m_ready still false. The
 * CheckerPresenter is handed to the core, so messages raised while the catalogue loads are
 * collected and turned into report lines.
 */
#include "scratch_program.h"

#include "app/app_error.h"
#include "app/ini.h"
#include "app/paths.h"
#include "check_report.h"
#include "game_facts.h"
#include "logging.h"
#include "skin/cskin.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// Copies a file or a whole folder; the copies may be written.
bool copyTree(const QString& from, const QString& to)
{
    // A single file replaces any existing target and is given owner read and write permission, so
    // a read-only source still yields a copy that the program and games can write; a folder is
    // walked recursively and each file goes back through the file branch.
    const QFileInfo source(from);
    if (source.isFile()) {
        QDir().mkpath(QFileInfo(to).absolutePath());
        // QFile::copy does not overwrite an existing file, so the target is removed first.
        QFile::remove(to);
        if (!QFile::copy(from, to))
            return false;
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
        return true;
    }
    // A path that is neither file nor folder, such as one that does not exist, counts as a failed
    // copy.
    if (!source.isDir())
        return false;
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The target keeps the part of the path below the source root: copying /p/game to /t/game,
        // the file /p/game/sounds/a.wav becomes /t/game/sounds/a.wav.
        const QString target = to + path.mid(from.size());
        if (it.fileInfo().isDir()) {
            QDir().mkpath(target);
        } else if (!copyTree(path, target)) {
            return false;
        }
    }
    return true;
}

} // namespace

// Nothing is shown; the message is logged and kept with each CRLF flattened to a space so it fits
// on one report line.
int CheckerPresenter::MsgBox(const QString& message, int options, QWidget*, QString&, int,
                             const QString&, const QString&)
{
    qCDebug(lcGameCheck) << "the program would show:" << message;
    m_messages.append(QString(message).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    // Only the low three bits of options are compared with YesNo, so other flags do not change the
    // answer: a Yes/No box gets Yes, any other box gets Ok.
    if ((options & 7) == MsgBoxOption::YesNo)
        return MsgBoxResult::Yes;
    return MsgBoxResult::Ok;
}

ScratchProgram::ScratchProgram(const GameFacts& game, CheckReport& report)
{
    const QString settingsName = game.name(QStringLiteral("GameSettings.ini"));
    // m_folder is set before the validity check, so folder() and reportName() have a value even
    // when construction stops early.
    m_folder = FolderPath(m_dir.path());
    if (!m_dir.isValid() || !copyProgramFolder(game)) {
        report.add(game.folder, QStringLiteral("cannot be copied to a temporary program folder"));
        return;
    }
    // Settings, resources and sounds all point into the copy, so default values the program writes
    // land in the temporary folder.
    m_settings.Path = m_folder + QStringLiteral("Settings.ini");
    m_settings.Language = game.language;
    m_resources.SetLibraryFilePath(m_folder + game.language + QStringLiteral(".dll"));
    m_sounds.setPath(m_folder);
    try {
        const QString database = m_folder + QStringLiteral("Trellis.db");
        // A new empty database each time, so no player data from a real program folder is read or
        // changed.
        CreateEmptyDatabase(database);
        m_core.openData(std::make_unique<Database>(database), m_folder, game.language, m_presenter,
                        m_clock, nullptr, false);
        m_core.loadCatalogue();
        m_core.loadPlayers();
        m_core.selection.setCurrentPlayer(m_core.Players->Add());
    } catch (const std::exception& error) {
        report.add(game.folder, QStringLiteral("the checker's program folder does not work: ") +
                                    ErrorDescription(error));
        return;
    }
    // What the catalogue would have shown the player (a settings file it cannot read).
    for (const QString& message : m_presenter.takeMessages())
        report.add(settingsName, QStringLiteral("the program reports \"%1\"").arg(message));
    // A null current game or one with an empty IniFile both mean the copied catalogue did not list
    // this game's id.
    m_core.selection.setCurrentGame(m_core.Games->GameByID(game.id));
    if (!m_core.selection.CurrentGame() || m_core.selection.CurrentGame()->IniFile.isEmpty()) {
        report.add(settingsName, QStringLiteral("the program does not list this game"));
        return;
    }
    // The skin is loaded before the framework is made; the framework gets a lambda that reads
    // m_skin when called, which yields null if no skin loaded.
    loadSkin();
    m_core.makeFramework(
        m_settings, m_resources, m_sounds, [this] { return m_skin.get(); }, m_screen);
    // The only place m_ready becomes true, after every earlier step succeeded.
    m_ready = true;
}

ScratchProgram::~ScratchProgram() = default;

QString ScratchProgram::reportName(const QString& scratchPath) const
{
    // Both sides are cleaned before the prefix test, so with folder /tmp/x/ the path
    // /tmp/x/quicksums/Game.qml gives quicksums/Game.qml; a path outside the copy comes back
    // cleaned but whole.
    const QString path = QDir::cleanPath(scratchPath);
    const QString folder = QDir::cleanPath(m_folder) + QLatin1Char('/');
    return path.startsWith(folder) ? path.mid(folder.size()) : path;
}

// The game folder, and of the program folder what a game or the catalogue reads: category
// files, the game's instructions movie, language libraries, pictures, sounds and skins.
bool ScratchProgram::copyProgramFolder(const GameFacts& game)
{
    // The game folder is copied first; a failure anywhere returns false at once, and the
    // constructor then reports the whole copy as failed.
    if (!copyTree(JoinPath(game.programFolder, game.folder), m_folder + game.folder))
        return false;
    const QDir program(game.programFolder);
    // Of the top-level files, only .dll files and Settings.ini are copied, in any letter case.
    for (const QString& name : program.entryList(QDir::Files)) {
        const bool library = name.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive);
        if ((library || name.compare(QLatin1String("Settings.ini"), Qt::CaseInsensitive) == 0) &&
            !copyTree(program.filePath(name), m_folder + name))
            return false;
    }
    for (const QString& name : program.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString lower = name.toLower();
        if ((lower == QLatin1String("categories") || lower == QLatin1String("images") ||
             lower == QLatin1String("sounds") || lower == QLatin1String("skins")) &&
            !copyTree(program.filePath(name), m_folder + name))
            return false;
    }
    // A missing instructions movie is skipped rather than failing the copy.
    const QString instructions = ResolvePath(JoinPath(game.programFolder, game.instructionsName()));
    if (QFileInfo(instructions).isFile() &&
        !copyTree(instructions, m_folder + game.instructionsName()))
        return false;
    return true;
}

// The skin Settings.ini names, else the first that loads; none when the program folder has no
// skins (plugin games then keep their own looks).
void ScratchProgram::loadSkin()
{
    // Folder names are sorted by name, and the one Settings.ini names is moved to the front; with
    // folders Blue and Green and Skin=Green, Green is tried first and then Blue.
    const QString skins = ResolvePath(m_folder + QStringLiteral("skins"));
    QStringList names = QDir(skins).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    const QString wanted =
        ReadIni(QStringLiteral("Settings"), QStringLiteral("Skin"), QString(), m_settings.Path);
    if (names.contains(wanted, Qt::CaseInsensitive)) {
        names.removeAll(wanted);
        names.prepend(wanted);
    }
    for (const QString& name : names) {
        // A fresh CSkin for each attempt: it is kept only when SetName does not throw, otherwise
        // the next name is tried, and if none loads m_skin stays null.
        auto skin = std::make_unique<CSkin>(skins, m_screen);
        try {
            skin->SetName(name);
            m_skin = std::move(skin);
            return;
        } catch (const std::exception& error) {
            qCDebug(lcGameCheck) << "skin" << name << "does not load:" << error.what();
        }
    }
}
