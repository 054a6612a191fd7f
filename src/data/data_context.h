#pragma once

#include "app/clock.h"
#include "app/dates.h"

#include <QString>
#include <functional>

class Database;
class MessagePresenter;
class SoundDevice;

// A text of the language library by number (empty when missing).
using StringLookup = std::function<QString(int id)>;

// What the records and collections of the data store need from the running program. Start-up
// builds one and hands it to the collections it creates; tests build their own.
struct DataContext {
    Database& db;
    QString programFolder; // ends with "/"
    QString language;      // the language code: section of game and category texts
    MessagePresenter& presenter;
    const Clock& clock;
    SoundDevice* soundDevice = nullptr; // none when no sound output could be opened
    bool soundOn = true;                // the program's sound switch at the time games load
    // Ends with "/": where the games' GameSettings.ini are read and written, each as
    // <dataFolder><game folder>/GameSettings.ini; empty: in the game folders themselves.
    QString dataFolder = {};

    DayCount Now() const { return ToDayCount(clock.now()); }
    DayCount Today() const { return DayOf(Now()); }
};
