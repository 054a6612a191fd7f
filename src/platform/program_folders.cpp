#include "platform/program_folders.h"

#include "app/app_error.h"
#include "app/paths.h"
#include "platform/logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// The error number of a file or folder that cannot be reached ("Path/File access error").
constexpr int kFileAccessError = 75;
const QString kSource = QStringLiteral("ProgramFolders");

const QString kSettings = QStringLiteral("Settings.ini");
const QString kDatabase = QStringLiteral("Trellis.db");
const QString kGameSettings = QStringLiteral("GameSettings.ini");

[[noreturn]] void raise(const QString& description)
{
    throw AppError(kFileAccessError, kSource, description);
}

void makeFolder(const QString& folder)
{
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        raise(QStringLiteral("The folder '%1' could not be made.").arg(folder));
}

// Copies source to target unless target exists or source does not. The copy takes the folder's
// usual permissions (an installed file may be read-only) and appears only once complete.
void copyMissing(const QString& source, const QString& target)
{
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return;
    if (!QFileInfo(source).isFile())
        return;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        raise(QStringLiteral("The file '%1' could not be read: %2").arg(source, in.errorString()));
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        raise(QStringLiteral("The file '%1' could not be read: %2").arg(source, in.errorString()));

    makeFolder(QFileInfo(target).absolutePath());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        const QString reason = out.errorString();
        out.cancelWriting();
        raise(QStringLiteral("The file '%1' could not be copied to '%2': %3")
                  .arg(source, target, reason));
    }
    qCInfo(lcPlatform) << "copied" << source << "to" << target;
}

} // namespace

QString ProgramFolders::settingsFile() const
{
    return data + kSettings;
}

QString ProgramFolders::gameSettingsFile(const QString& folderName) const
{
    return JoinPath(data, folderName, kGameSettings);
}

ProgramFolders DecideProgramFolders(const QString& programFolder, const QString& userDataRoot)
{
    ProgramFolders folders;
    folders.program = FolderPath(programFolder);
    folders.installed = QFileInfo::exists(folders.program + QString::fromLatin1(kInstalledMarker));
    folders.data = folders.installed
                       ? FolderPath(JoinPath(userDataRoot, QString::fromLatin1(kDataFolderName)))
                       : folders.program;
    return folders;
}

QString UserDataRoot()
{
    // $XDG_DATA_HOME when set to an absolute path, else ~/.local/share.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

void PrepareDataFolder(const ProgramFolders& folders)
{
    if (!folders.installed)
        return;
    makeFolder(folders.data);
    copyMissing(folders.program + kSettings, folders.settingsFile());
    copyMissing(folders.program + kDatabase, folders.data + kDatabase);
    // Every game folder, as the catalogue finds them: a folder that holds a GameSettings.ini.
    const QStringList entries =
        QDir(folders.program).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& entry : entries) {
        const QString settings = JoinPath(folders.program, entry, kGameSettings);
        if (FileExists(settings))
            copyMissing(ResolvePath(settings), folders.gameSettingsFile(entry));
    }
}
