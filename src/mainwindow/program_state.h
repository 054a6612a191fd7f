#pragma once

#include "app/clock.h"
#include "app/resources.h"
#include "app/settings.h"
#include "hosting/program_core.h"
#include "mainwindow/presenter_switch.h"
#include "movie/movie_watchdog.h"
#include "platform/program_folders.h"
#include "skin/colskin.h"
#include "skin/screen_info.h"
#include "sound/sound_collection.h"
#include "sound/sound_device.h"

#include <QDateTime>
#include <QString>
#include <memory>

class PlainMessageBox;

// The program's shared state: the core objects (database, players, catalogue, rules, choices,
// framework object) and what the window needs besides. Built by start-up in a fixed order,
// owned for the life of the process and handed to the main window, which passes on to each
// screen what it uses. Nothing below the main window sees this object.
struct ProgramState : ProgramCore {
    ProgramState(QString folder, MessagePresenter& messages, PlainMessageBox& plain,
                 const Clock& wallClock, const ScreenInfo& display)
        : programFolder(std::move(folder)), presenter(messages), plainBox(plain), clock(wallClock),
          screen(display)
    {}
    // The core objects use the sound device, the sounds and the presenter held here: they go
    // first.
    ~ProgramState() { release(); }
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    const QString programFolder; // ends with "/"
    // Where the files the program writes live (the program folder itself unless it was
    // installed); decided by start-up before any file is read.
    ProgramFolders folders;
    // Questions and notices: plain boxes during start-up, the skinned dialog once the main
    // window has its skin.
    PresenterSwitch presenter;
    // Off: questions keep going to the start-up presenter once the skin is up (tests answer
    // them from a script).
    bool skinnedDialogs = true;
    PlainMessageBox& plainBox;
    const Clock& clock;
    const ScreenInfo& screen;

    CResource Resources;
    AppSettings settings;
    QString AppTitle;
    QDateTime SplashShownAt;

    std::unique_ptr<SoundDevice> soundDevice;
    std::unique_ptr<colSound> Sounds;

    std::unique_ptr<colSkin> Skins;
    CSkin* CurrentSkin = nullptr;
    QString TitleFont;

    // Stops a movie whose script keeps the window busy; every movie player is handed it.
    std::unique_ptr<MovieWatchdog> watchdog;
};
