// The instructions screen playing real QML movies from a temporary program folder.
#include "app/app_error.h"
#include "data/data_context.h"
#include "data/database.h"
#include "data/game.h"
#include "hosting/movie_player.h"
#include "screens/game_instructions.h"
#include "skin/cskin.h"
#include "skin/screen_info.h"
#include "support/fixed_clock.h"
#include "support/program_folder.h"
#include "support/scripted_presenter.h"

#include <QDir>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace {

enum ImageStatus { Null, Ready, Loading, Error }; // QQuickImageBase::Status

// An instructions movie that shows the skin's dialog picture and says which movie it is.
const QByteArray kMovie = R"(import QtQuick
Rectangle {
    objectName: "instructions of sample"
    color: "white"
    Image { objectName: "card"; source: "image://skin/DialogPicture" }
}
)";

class InstructionsTest : public testing::Test {
protected:
    InstructionsTest()
    {
        folder.copyFromStage(QStringLiteral("skins/Meadow/Skin.ini"));
        const QDir meadow(ProgramFolder::stageDir() + QStringLiteral("/skins/Meadow"));
        for (const QString& name : meadow.entryList({QStringLiteral("*.gif")}, QDir::Files))
            folder.copyFromStage(QStringLiteral("skins/Meadow/") + name);
        skin.SetName(QStringLiteral("Meadow"));
        instructions.resize(400, 300);
        instructions.show();
    }

    // A game whose component is name: its ID is name without ".swf".
    std::unique_ptr<CGame> game(const QString& component)
    {
        auto record = std::make_unique<CGame>(ctx);
        record->ComponentName = component;
        return record;
    }

    ProgramFolder folder;
    FixedScreenInfo screen;
    CSkin skin{folder.filePath(QStringLiteral("skins")), screen};
    ScriptedPresenter presenter;
    FixedClock clock;
    bool created = [this] {
        CreateEmptyDatabase(folder.filePath(QStringLiteral("Trellis.db")));
        return true;
    }();
    Database db{folder.filePath(QStringLiteral("Trellis.db"))};
    DataContext ctx{db, folder.path(), QStringLiteral("EN"), presenter, clock};
    ctlGameInstructions instructions{folder.path(), &skin};
};

// The movie of the game's ID is found whatever the letter case of the folder and file, fills
// the control and shows skin pictures.
TEST_F(InstructionsTest, PlaysTheGamesMovieFillingTheControl)
{
    folder.write(QStringLiteral("instructions/SAMPLE.qml"), kMovie);
    instructions.ShowInstructions(*game(QStringLiteral("Sample.swf")), 2);

    MoviePlayer* player = instructions.flashInstructions();
    ASSERT_TRUE(player->isLoaded());
    EXPECT_EQ(player->Movie(), folder.filePath(QStringLiteral("Instructions/Sample.swf")));
    EXPECT_EQ(player->rootObject()->objectName(), QStringLiteral("instructions of sample"));
    EXPECT_EQ(player->geometry(), QRect(0, 0, 400, 300));
    instructions.resize(500, 320);
    EXPECT_EQ(player->geometry(), QRect(0, 0, 500, 320));

    const auto* card = player->rootObject()->findChild<QQuickItem*>(QStringLiteral("card"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->property("status").toInt(), Ready);
    EXPECT_EQ(card->implicitWidth(), 312);
}

// A game without a movie, or with one that does not play, raises an error that names the file
// (the caller reports it), and nothing of an earlier movie stays.
TEST_F(InstructionsTest, AMissingOrBrokenMovieRaisesAndNamesTheFile)
{
    folder.write(QStringLiteral("Instructions/sample.qml"), kMovie);
    folder.write(QStringLiteral("Instructions/broken.qml"),
                 "import QtQuick\nRectangle { colour: 1 }\n");
    const struct {
        const char* component;
        const char* named;
    } cases[] = {{"missing.swf", "missing.qml"}, {"broken.swf", "broken.qml"}};
    for (const auto& c : cases) {
        instructions.ShowInstructions(*game(QStringLiteral("sample.swf")), 1);
        ASSERT_TRUE(instructions.flashInstructions()->isLoaded());
        try {
            instructions.ShowInstructions(*game(QLatin1String(c.component)), 1);
            ADD_FAILURE() << "no error for " << c.component;
        } catch (const AppError& error) {
            EXPECT_TRUE(error.description().contains(QLatin1String(c.named)))
                << error.description().toStdString();
        }
        EXPECT_FALSE(instructions.flashInstructions()->isLoaded()) << c.component;
    }
}

// Movies read the player's language from the context property `language`: empty until the
// program sets it, then the code it was given, also for a movie shown again.
TEST_F(InstructionsTest, MoviesSeeTheLanguageCode)
{
    folder.write(QStringLiteral("Instructions/sample.qml"),
                 "import QtQuick\nRectangle { objectName: \"[\" + language + \"]\" }\n");
    instructions.ShowInstructions(*game(QStringLiteral("sample.swf")), 1);
    EXPECT_EQ(instructions.flashInstructions()->rootObject()->objectName(), QStringLiteral("[]"));
    for (const char* code : {"FR", "DE"}) {
        instructions.SetLanguage(QLatin1String(code));
        instructions.ShowInstructions(*game(QStringLiteral("sample.swf")), 1);
        EXPECT_EQ(instructions.flashInstructions()->rootObject()->objectName(),
                  u'[' + QLatin1String(code) + u']');
    }
}

} // namespace
