#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What game-check knows of the game folder it checks: a folder directly under a program
// folder, as the program finds games (<program folder>/<folder>/GameSettings.ini), with the
// program folder's category files, instructions movies and language libraries beside it.
struct GameFacts {
    QString programFolder; // ends with "/"
    QString folder;        // the game folder's name, e.g. "quicksums"
    QString component;     // [config] component
    QString id;            // the component without ".swf": names the instructions movie
    bool movie = false;    // a movie (component X.swf, played from X.qml), else a plugin
    int levels = 1;        // as the program counts them: at least 1
    QList<int> timeLimits; // seconds per level 1..levels as the program takes them; 0: none
    QStringList languages; // codes of the language libraries <code>.dll in the program folder
    QString language;      // the language the program plays in (Settings.ini, else "EN")

    // A file of the game folder, as the report names it: "<folder>/<relative>".
    QString name(const QString& relative) const;
    // The full path of a file of the game folder, found without regard to letter case.
    QString path(const QString& relative) const;
    // The game's settings file.
    QString settingsFile() const;
    // The component's file (X.qml of a movie, <component>.so of a plugin), as named in reports.
    QString componentName() const;
    // The instructions movie, as the report names it: "Instructions/<ID>.qml".
    QString instructionsName() const;
};

// Reads the facts of programFolder/folder without writing anything. Values that do not read
// take the program's own defaults; CheckSettings names them.
GameFacts ReadGameFacts(const QString& programFolder, const QString& folder);
