// The game catalogue: the input is GameSettings.ini of one game folder, beside a valid game, in
// a program folder with a fresh copy of the real (empty) database each time. The catalogue is
// built twice (adding the games, then refreshing them), and each game's values are read.

#include "app/app_error.h"
#include "fuzz_support.h"
#include "hosting/program_core.h"
#include "support/fixed_clock.h"
#include "support/quiet_presenter.h"

#include <QDir>
#include <QFile>

namespace {

// The empty database as the build stages it, made once.
const QByteArray& emptyDatabase()
{
    static const QByteArray bytes = [] {
        const QString path = fuzz::ScratchFolder() + QStringLiteral("/empty.db");
        CreateEmptyDatabase(path);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            fuzz::Fail("no empty database");
        return file.readAll();
    }();
    return bytes;
}

void exercise(colGame& games)
{
    for (const colGame::Ptr& game : games) {
        game->Name();
        game->ID();
        game->FlashGame();
        for (int level = 0; level <= 6; ++level) {
            game->TimeLimit(level);
            game->RewardIfListed(level);
        }
        game->Levels();
        game->LangString(QStringLiteral("Instructions"));
        game->GetSetting(QStringLiteral("config"), QStringLiteral("levels"), QString());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::EnsureApplication();
    const QString program = fuzz::ScratchFolder() + QStringLiteral("/program/");
    const QByteArray& empty = emptyDatabase();
    QDir().mkpath(program + QStringLiteral("game"));
    QDir().mkpath(program + QStringLiteral("other"));
    QDir().mkpath(program + QStringLiteral("Categories"));
    for (const char* journal : {"Trellis.db-wal", "Trellis.db-shm"})
        QFile::remove(program + QLatin1String(journal));
    fuzz::WriteFile(program + QStringLiteral("Trellis.db"), empty);
    fuzz::WriteFile(program + QStringLiteral("game/GameSettings.ini"), data, size);
    fuzz::WriteFile(
        program + QStringLiteral("other/GameSettings.ini"),
        "[config]\r\ncomponent=Sums.swf\r\nname=Sums\r\ntimelimit=60\r\norder=10\r\n"
        "category=Core\r\nlevels=5\r\nReward=100,200,300\r\n[EN]\r\nName=Quick Sums\r\n");
    fuzz::WriteFile(program + QStringLiteral("Categories/Core.ini"), "[EN]\r\nName=Daily\r\n");

    QuietPresenter presenter;
    const FixedClock clock;
    try {
        ProgramCore core;
        core.openData(std::make_unique<Database>(program + QStringLiteral("Trellis.db")), program,
                      QStringLiteral("EN"), presenter, clock);
        for (int pass = 0; pass < 2; ++pass) {
            core.loadCatalogue();
            exercise(*core.Games);
            for (int cat = 1; cat <= core.Categories->Count(); ++cat) {
                colGame inCategory(*core.context, *core.Games, cat);
                exercise(inCategory);
            }
        }
    } catch (const AppError&) {
        fuzz::Fail("an error escaped the catalogue's own reports");
    }
    return 0;
}
