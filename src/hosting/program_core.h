#pragma once

#include "data/category.h"
#include "data/data_context.h"
#include "data/database.h"
#include "data/game.h"
#include "data/player.h"
#include "data/selection.h"
#include "data/workout_rules.h"
#include "hosting/framework.h"

#include <functional>
#include <memory>

class AppSettings;
class CResource;
class CSkin;
class ScreenInfo;
class colSound;

// The core objects, built here and nowhere else, in the order they need each other: the
// database and the data context over it, the players, the categories and the game catalogue,
// the workout rules, the person's choices and the framework object every game talks to.
// Start-up builds the program's (its shared state is one of these); game-check, tests,
// benchmarks and fuzz targets build their own. What differs between them (the database file,
// folders, presenter, clock, sound device, settings, skin and screen) is passed in.
struct ProgramCore {
    ProgramCore() = default;
    ~ProgramCore() { release(); }
    ProgramCore(const ProgramCore&) = delete;
    ProgramCore& operator=(const ProgramCore&) = delete;

    // The data store on db: the context every record and collection reads.
    void openData(std::unique_ptr<Database> db, const QString& programFolder,
                  const QString& language, MessagePresenter& presenter, const Clock& clock,
                  SoundDevice* soundDevice = nullptr, bool soundOn = true,
                  const QString& dataFolder = QString());
    // The players' list, made and loaded. step, when given, follows the work: 1 making the
    // list, 2 loading it (start-up reports the step that failed).
    void loadPlayers(int* step = nullptr);
    // The categories and the game catalogue, made and loaded (again: what used the former
    // ones, the rules and the framework object, goes first). step: 3 to 6 likewise.
    void loadCatalogue(int* step = nullptr);
    // The workout rules, their texts read through texts. A list that an earlier failure left
    // unmade is made empty first: the screens work on lists that exist, empty or not.
    void makeRules(StringLookup texts);
    // The framework object over this catalogue and these choices, answering with the data's
    // program folder and presenter.
    void makeFramework(const AppSettings& settings, const CResource& resources, colSound& sounds,
                       std::function<CSkin*()> currentSkin, const ScreenInfo& screen);
    // Everything, in the order the records need: they hold the context, which holds the
    // database.
    void release();

    std::unique_ptr<Database> database;
    std::unique_ptr<DataContext> context;
    std::unique_ptr<colPlayer> Players;
    std::unique_ptr<colCategory> Categories;
    std::unique_ptr<colGame> Games;
    std::unique_ptr<WorkoutRules> rules;
    Selection selection;
    // The one object every game talks to.
    std::unique_ptr<CCogwellFramework> Framework;
};
