// The framework's command dispatch, as a game reaches it: a program folder with one game folder
// (GameSettings.ini, language texts, a sounds folder), a real database holding that game and one
// player, and the framework object over them. The first byte of the input chooses what exists
// at the moment of the call (the current game, the player, a running game, the main window), how
// the call arrives and the screen's density; the rest is the call itself:
//   - a game movie's call as invoke XML, read and answered as the lifecycle does it; or
//   - a command and its two arguments separated by NUL characters, as a plugin game calls
//     Message, the arguments given as text, as numbers or as widgets to resize.
// Every command either answers or raises AppError; a movie's reply reads back as its text.

#include "app/app_error.h"
#include "app/resources.h"
#include "app/settings.h"
#include "fuzz_support.h"
#include "hosting/program_core.h"
#include "movie/flash_request.h"
#include "movie/invoke_xml.h"
#include "skin/screen_info.h"
#include "sound/sound_collection.h"
#include "support/fixed_clock.h"
#include "support/quiet_presenter.h"
#include "support/recording_game.h"

#include <QDir>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace {

// The program folder and its database with one player, made once. The game's settings are only
// read by the commands, so every input meets the same files.
struct World {
    World()
    {
        QDir().mkpath(program + QStringLiteral("Sums/sounds"));
        QDir().mkpath(program + QStringLiteral("Categories"));
        QDir().mkpath(program + QStringLiteral("sounds"));
        fuzz::WriteFile(program + QStringLiteral("Sums/GameSettings.ini"),
                        "[config]\r\ncomponent=Sums.swf\r\nname=Sums\r\ntimelimit=60\r\n"
                        "order=10\r\ncategory=Core\r\nlevels=5\r\nReward=100,200,300\r\n"
                        "speed=fast\r\n[EN]\r\nName=Quick Sums\r\nHint=Add <them> & go\r\n"
                        "[default]\r\nHint=Add\r\nBlank=_\r\n");
        fuzz::WriteFile(program + QStringLiteral("Categories/Core.ini"), "[EN]\r\nName=Daily\r\n");
        CreateEmptyDatabase(program + QStringLiteral("Trellis.db"));
        ProgramCore core;
        open(core);
        core.loadPlayers();
        core.Players->Add();
        settings.Path = program + QStringLiteral("Settings.ini");
        settings.Language = QStringLiteral("EN");
    }

    // The data store on the folder's database.
    void open(ProgramCore& core)
    {
        core.openData(std::make_unique<Database>(program + QStringLiteral("Trellis.db")), program,
                      QStringLiteral("EN"), presenter, clock);
    }

    const QString program = fuzz::ScratchFolder() + QStringLiteral("/program/");
    QuietPresenter presenter;
    FixedClock clock;
    AppSettings settings;
    CResource resources;
};

World& world()
{
    static World w;
    return w;
}

enum Flags : uint8_t {
    kWithGame = 1,
    kWithPlayer = 2,
    kWithRunningGame = 4,
    kWithWindow = 8,
    kMovieCall = 16,
    kNumbers = 32, // plugin call: the arguments as numbers read from their text
    kWidgets = 64, // plugin call: the first argument as widgets
    kDense = 128,  // a screen of 144 dpi rather than 96
};

QVariant number(const QString& text)
{
    return text.toDouble();
}

// A game's controls: a form with a few children, as "resize" receives them.
QList<QWidget*> controls(QWidget& form)
{
    QList<QWidget*> widgets{&form};
    for (int i = 0; i < 3; ++i) {
        auto* child = new QWidget(&form);
        child->setGeometry(10 * i, 20 * i, 50 + i, 30 + i);
        widgets.append(child);
    }
    form.setGeometry(0, 0, 400, 300);
    return widgets;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::EnsureApplication();
    if (size == 0)
        return 0;
    const uint8_t flags = data[0];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1),
                                           static_cast<qsizetype>(size - 1));
    World& w = world();

    // What start-up would have loaded, afresh for each input: a game keeps the sounds it was
    // asked for.
    colSound sounds(nullptr);
    sounds.setPath(w.program);
    const double dpi = (flags & kDense) ? 144 : 96;
    const FixedScreenInfo screen({1280, 1024}, dpi, dpi);
    ProgramCore core;
    w.open(core);
    core.loadPlayers();
    core.loadCatalogue();
    if (flags & kWithGame) {
        core.selection.setCurrentGame(core.Games->GameByID(QStringLiteral("Sums")));
        if (!core.selection.CurrentGame())
            fuzz::Fail("the game folder did not load");
    }
    if (flags & kWithPlayer)
        core.selection.setCurrentPlayer(*core.Players->begin());
    core.makeFramework(
        w.settings, w.resources, sounds, [] { return nullptr; }, screen);
    CCogwellFramework& framework = *core.Framework;
    RecordingGame game;
    game.timeTaken = 42;
    DebugListWindow window;
    if (flags & kWithRunningGame)
        framework.setRunningGame(&game);
    if (flags & kWithWindow)
        framework.setWindow(&window);

    if (flags & kMovieCall) {
        const FlashRequest call = DecodeFlashRequest(text);
        if (call.isGameOver()) {
            GameOverPoints(call.info1);
            return 0;
        }
        QString reply;
        try {
            reply = framework.Message(call.command, call.info1, call.info2).toString();
        } catch (const AppError&) {
            return 0;
        }
        const std::optional<QVariant> read = InvokeXml::DecodeValue(EncodeFlashReply(reply));
        if (!read || read->toString() != InvokeXml::Representable(reply))
            fuzz::Fail("a reply to a movie does not read back as its text");
        return 0;
    }

    const QStringList parts = text.split(QChar(0));
    QVariant info1 = parts.value(1);
    QVariant info2 = parts.value(2);
    QWidget form;
    if (flags & kNumbers) {
        info1 = number(parts.value(1));
        info2 = number(parts.value(2));
    }
    if (flags & kWidgets) {
        QVariantList list;
        for (QWidget* widget : controls(form))
            list.append(QVariant::fromValue<QObject*>(widget));
        info1 = list;
    }
    try {
        framework.Message(parts.value(0), info1, info2);
    } catch (const AppError&) {
    }
    return 0;
}
