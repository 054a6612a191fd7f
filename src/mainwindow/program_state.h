#pragma once

#include "app/clock.h"
#include "app/resources.h"
#include "app/settings.h"
#include "data/category.h"
#include "data/data_context.h"
#include "data/database.h"
#include "data/game.h"
#include "data/player.h"
#include "data/selection.h"
#include "data/workout_rules.h"
#include "hosting/framework.h"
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

// The program's shared state: built by start-up in a fixed order, owned for the life of the
// process and handed to the main window, which passes on to each screen what it uses. Nothing
// below the main window sees this object.
struct ProgramState {
    ProgramState(QString folder, MessagePresenter& messages, PlainMessageBox& plain,
                 const Clock& wallClock, const ScreenInfo& display)
        : programFolder(std::move(folder)), presenter(messages), plainBox(plain), clock(wallClock),
          screen(display)
    {}
    ~ProgramState()
    {
        // Records hold the context, which holds the database: release them in that order.
        Framework.reset();
        selection = {};
        Games.reset();
        Categories.reset();
        Players.reset();
        rules.reset();
        context.reset();
        database.reset();
    }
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

    std::unique_ptr<Database> database;
    std::unique_ptr<DataContext> context;
    std::unique_ptr<colPlayer> Players;
    std::unique_ptr<colCategory> Categories;
    std::unique_ptr<colGame> Games;
    std::unique_ptr<WorkoutRules> rules;

    Selection selection;
    // The one object every game talks to; made once the data is loaded.
    std::unique_ptr<CCogwellFramework> Framework;
    // Stops a movie whose script keeps the window busy; every movie player is handed it.
    std::unique_ptr<MovieWatchdog> watchdog;
};
