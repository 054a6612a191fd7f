#pragma once

#include <QString>

// Where the program finds its files and where it keeps the files it writes.
//
// A program folder that was installed (the install step leaves the marker file kInstalledMarker
// in it) is shared by every user and may be read-only: each user's own Settings.ini, Trellis.db
// and the games' GameSettings.ini live in the user's data folder, <data root>/Trellis/, made on
// first start from the installed files. Any other program folder (the build's staged folder, a
// copy of it) keeps everything in itself.
struct ProgramFolders {
    QString program;        // ends with "/": skins, languages, games, help, sounds
    QString data;           // ends with "/": the files the program writes
    bool installed = false; // data is the user's data folder

    QString settingsFile() const;
    // The copy of the game folder's GameSettings.ini the program reads and writes; folderName
    // is the game folder's name inside the program folder.
    QString gameSettingsFile(const QString& folderName) const;
};

// The file an installation writes into the program folder; a build never stages it.
inline constexpr char kInstalledMarker[] = "installed";
// The user's data folder's name inside the data root.
inline constexpr char kDataFolderName[] = "Trellis";

// Decides the folders for a program folder: an installed one keeps its writable files in
// userDataRoot + "/Trellis/", any other in itself.
ProgramFolders DecideProgramFolders(const QString& programFolder, const QString& userDataRoot);

// The user's data root: $XDG_DATA_HOME, else ~/.local/share.
QString UserDataRoot();

// For an installed program folder: makes the data folder and copies into it each writable
// file it lacks (Settings.ini, Trellis.db, every game folder's GameSettings.ini) from the
// installed defaults; files already there are the user's and stay as they are. A default the
// installation lacks is skipped (the program then treats the file as missing, as anywhere).
// Nothing for a program folder that keeps its own files. Raises AppError naming the folder or
// file that failed; a copy is complete or absent, never half written.
void PrepareDataFolder(const ProgramFolders& folders);
