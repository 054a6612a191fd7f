#include "hosting/program_core.h"

void ProgramCore::openData(std::unique_ptr<Database> db, const QString& programFolder,
                           const QString& language, MessagePresenter& presenter, const Clock& clock,
                           SoundDevice* soundDevice, bool soundOn, const QString& dataFolder)
{
    release();
    database = std::move(db);
    context = std::make_unique<DataContext>(DataContext{
        *database, programFolder, language, presenter, clock, soundDevice, soundOn, dataFolder});
}

void ProgramCore::loadPlayers(int* step)
{
    const auto at = [step](int n) {
        if (step)
            *step = n;
    };
    at(1);
    Players = std::make_unique<colPlayer>(*context);
    at(2);
    Players->Load();
}

void ProgramCore::loadCatalogue(int* step)
{
    const auto at = [step](int n) {
        if (step)
            *step = n;
    };
    Framework.reset();
    rules.reset();
    Games.reset();
    at(3);
    Categories = std::make_unique<colCategory>(*context);
    at(4);
    Categories->Load();
    at(5);
    Games = std::make_unique<colGame>(*context, *Categories);
    at(6);
    Games->Load();
}

void ProgramCore::makeRules(StringLookup texts)
{
    if (!Players)
        Players = std::make_unique<colPlayer>(*context);
    if (!Categories)
        Categories = std::make_unique<colCategory>(*context);
    if (!Games)
        Games = std::make_unique<colGame>(*context, *Categories);
    rules = std::make_unique<WorkoutRules>(*context, *Categories, *Games, std::move(texts));
}

void ProgramCore::makeFramework(const AppSettings& settings, const CResource& resources,
                                colSound& sounds, std::function<CSkin*()> currentSkin,
                                const ScreenInfo& screen)
{
    Framework = std::make_unique<CCogwellFramework>(
        FrameworkContext{context->programFolder, settings, resources, context->presenter, sounds,
                         selection, *Games, std::move(currentSkin), screen});
}

void ProgramCore::release()
{
    Framework.reset();
    selection.clear();
    Games.reset();
    Categories.reset();
    Players.reset();
    rules.reset();
    context.reset();
    database.reset();
}
