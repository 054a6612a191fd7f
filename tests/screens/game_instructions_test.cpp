// The instructions screen playing real QML movies from a temporary program folder.
#include "app/app_error.h"
#include "data/data_context.h"
#include "data/database.h"
#include "data/game.h"
#include "hosting/remote_game.h"
#include "screens/game_instructions.h"
#include "skin/cskin.h"
#include "skin/screen_info.h"
#include "support/fixed_clock.h"
#include "support/program_folder.h"
#include "support/scripted_presenter.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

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

// Waits for the movie's runner to show a frame that passes check.
bool ShowsFrame(ctlGameInstructions& instructions, const std::function<bool(const QImage&)>& check)
{
    return QTest::qWaitFor(
        [&] {
            RemoteGame* movie = instructions.flashInstructions();
            return movie && !movie->frame().isNull() && check(movie->frame());
        },
        10000);
}

// The movie of the game's ID is found whatever the letter case of the folder and file, fills
// the control and shows skin pictures.
TEST_F(InstructionsTest, PlaysTheGamesMovieFillingTheControl)
{
    folder.write(QStringLiteral("instructions/SAMPLE.qml"), kMovie);
    instructions.ShowInstructions(*game(QStringLiteral("Sample.swf")), 2);

    RemoteGame* player = instructions.flashInstructions();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->geometry(), QRect(0, 0, 400, 300));

    // The skin's dialog picture shows at the top left of the white movie, at its own size.
    const QImage card = skin.NamedPicture(QStringLiteral("DialogPicture"));
    ASSERT_EQ(card.width(), 312);
    QPoint opaque(-1, -1);
    for (int y = 0; y < card.height() && opaque.x() < 0; ++y)
        for (int x = 0; x < card.width(); ++x)
            if (qAlpha(card.pixel(x, y)) == 255 && card.pixel(x, y) != qRgb(255, 255, 255)) {
                opaque = QPoint(x, y);
                break;
            }
    ASSERT_GE(opaque.x(), 0);
    EXPECT_TRUE(ShowsFrame(instructions, [&](const QImage& frame) {
        return frame.size() == QSize(400, 300) &&
               QColor(frame.pixel(opaque)) == QColor(card.pixel(opaque)) &&
               frame.pixel(390, 290) == qRgb(255, 255, 255);
    }));

    instructions.resize(500, 320);
    EXPECT_EQ(player->geometry(), QRect(0, 0, 500, 320));
    EXPECT_TRUE(ShowsFrame(instructions, [](const QImage& frame) {
        return frame.size() == QSize(500, 320) && frame.pixel(490, 310) == qRgb(255, 255, 255);
    }));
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
        ASSERT_TRUE(instructions.flashInstructions());
        try {
            instructions.ShowInstructions(*game(QLatin1String(c.component)), 1);
            ADD_FAILURE() << "no error for " << c.component;
        } catch (const AppError& error) {
            EXPECT_TRUE(error.description().contains(QLatin1String(c.named)))
                << error.description().toStdString();
        }
        EXPECT_FALSE(instructions.flashInstructions()) << c.component;
    }
}

// Movies read the player's language from the context property `language`: empty until the
// program sets it, then the code it was given, also for a movie shown again.
TEST_F(InstructionsTest, MoviesSeeTheLanguageCode)
{
    // The movie shows the code it sees as a colour.
    folder.write(QStringLiteral("Instructions/sample.qml"),
                 "import QtQuick\nRectangle { color: language === \"\" ? \"#ff0000\" : "
                 "language === \"FR\" ? \"#00ff00\" : language === \"DE\" ? \"#0000ff\" : "
                 "\"black\" }\n");
    const struct {
        const char* code;
        QRgb colour;
    } cases[] = {{nullptr, qRgb(255, 0, 0)}, {"FR", qRgb(0, 255, 0)}, {"DE", qRgb(0, 0, 255)}};
    for (const auto& c : cases) {
        if (c.code)
            instructions.SetLanguage(QLatin1String(c.code));
        instructions.ShowInstructions(*game(QStringLiteral("sample.swf")), 1);
        EXPECT_TRUE(ShowsFrame(instructions, [&c](const QImage& frame) {
            return frame.pixel(10, 10) == c.colour;
        })) << (c.code ? c.code : "none");
    }
}

} // namespace
