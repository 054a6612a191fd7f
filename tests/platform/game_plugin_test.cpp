#include "app/app_error.h"
#include "platform/game_plugin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <trellis/game_area.h>

namespace {

// A game folder holding a copy of a test plugin (under the file name given) and its script.
class GamePluginTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    void addPlugin(const char* builtPlugin, const QString& fileName)
    {
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(builtPlugin), path(fileName)));
    }

    void writeScript(const QVariantMap& values)
    {
        QSettings script(path("script.ini"), QSettings::IniFormat);
        for (auto it = values.begin(); it != values.end(); ++it)
            script.setValue(it.key(), it.value());
    }

    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // The description of the AppError that creating className raises (empty when none).
    QString failure(const QString& component, const QString& className, int* number = nullptr)
    {
        try {
            CreateGameArea(folder.path(), component, className, &parent, 300);
        } catch (const AppError& error) {
            if (number)
                *number = error.number();
            return error.description();
        }
        return {};
    }

    QTemporaryDir folder;
    QWidget parent;
};

TEST_F(GamePluginTest, CreatesTheGameAreaOfAPluginFoundWithoutRegardToCase)
{
    addPlugin(SCRIPTED_PLUGIN, "Scripted.so");
    writeScript({{"game/score", 173}, {"register/donefile", "registered"}});

    const LoadedGameArea game =
        CreateGameArea(folder.path(), "scripted", "scripted.GameArea", &parent);

    ASSERT_NE(game.widget, nullptr);
    ASSERT_NE(game.area, nullptr);
    EXPECT_EQ(game.widget->parentWidget(), &parent);
    EXPECT_EQ(dynamic_cast<QWidget*>(game.area), game.widget);
    // The registration ran, and returned, before the game was created.
    EXPECT_TRUE(QFile::exists(path("registered")));
    EXPECT_EQ(game.area->Message("score", 0, 0).toInt(), 173);
    // Without a framework the game finds its folder from its own library.
    const QVariantMap report = game.area->Message("report", {}, {}).toMap();
    EXPECT_EQ(QFileInfo(report.value("folder").toString()).canonicalFilePath(),
              QFileInfo(folder.path()).canonicalFilePath());
    EXPECT_EQ(report.value("received").toStringList(), QStringList({"score", "report"}));
}

TEST_F(GamePluginTest, ACreatedComponentCanBeCreatedAgain)
{
    addPlugin(SCRIPTED_PLUGIN, "scripted.so");
    writeScript({{"game/score", 12}});

    const LoadedGameArea first =
        CreateGameArea(folder.path(), "scripted", "scripted.GameArea", &parent);
    delete first.widget;
    const LoadedGameArea second =
        CreateGameArea(folder.path(), "scripted", "scripted.GameArea", &parent);

    ASSERT_NE(second.area, nullptr);
    EXPECT_EQ(second.area->Message("score", 0, 0).toInt(), 12);
    EXPECT_EQ(second.area->Message("report", {}, {}).toMap().value("received").toStringList(),
              QStringList({"score", "report"}));
}

TEST_F(GamePluginTest, EveryFailureRaisesAnErrorNamingItsCause)
{
    const struct {
        const char* name;
        const char* plugin;   // built plugin copied in as x.so, or none
        const char* textFile; // or a text file written as x.so
        QVariantMap script;
        const char* className;
        int number;
        QStringList described;
    } cases[] = {
        {"missing file",
         nullptr,
         nullptr,
         {},
         "x.GameArea",
         GamePluginError::FileNotFound,
         {"x.so", "does not exist"}},
        {"not a plugin",
         nullptr,
         "just some text\n",
         {},
         "x.GameArea",
         GamePluginError::CannotCreate,
         {"x.so", "is not a game plugin: "}},
        {"another interface version",
         MISMATCH_PLUGIN,
         nullptr,
         {},
         "x.GameArea",
         GamePluginError::CannotCreate,
         {"another version", "\"org.trellis.GameAreaFactory/0.9\"",
          "\"" TrellisGameAreaFactory_iid "\""}},
        {"failed registration",
         SCRIPTED_PLUGIN,
         nullptr,
         {{"register/result", 5}},
         "scripted.GameArea",
         GamePluginError::CannotCreate,
         {"registration", "failed with code 5"}},
        {"unknown class",
         SCRIPTED_PLUGIN,
         nullptr,
         {},
         "scripted.Nothing",
         GamePluginError::CannotCreate,
         {"does not know the class scripted.Nothing"}},
        {"object that is no game area",
         SCRIPTED_PLUGIN,
         nullptr,
         {},
         "scripted.Plain",
         GamePluginError::CannotCreate,
         {"scripted.Plain", "is not a game area"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir caseFolder;
        folder.swap(caseFolder);
        if (c.plugin)
            addPlugin(c.plugin, "x.so");
        if (c.textFile) {
            QFile text(path("x.so"));
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            text.write(c.textFile);
        }
        writeScript(c.script);

        int number = 0;
        const QString description = failure("x", c.className, &number);

        EXPECT_EQ(number, c.number);
        for (const QString& part : c.described)
            EXPECT_TRUE(description.contains(part)) << description.toStdString();
        // The loader's own reason follows the colon.
        EXPECT_FALSE(description.endsWith(": "));
        EXPECT_TRUE(parent.findChildren<QWidget*>().isEmpty());
    }
}

TEST_F(GamePluginTest, AHangingRegistrationTimesOutWhileTheUserInterfaceRuns)
{
    addPlugin(SCRIPTED_PLUGIN, "scripted.so");
    writeScript({{"register/sleepms", 2000}, {"register/donefile", "registered"}});
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(10);

    const QString description = failure("scripted", "scripted.GameArea");

    EXPECT_TRUE(description.contains("did not finish within 300 ms")) << description.toStdString();
    // The wait ended before the registration did, and the timer kept firing during it.
    EXPECT_FALSE(QFile::exists(path("registered")));
    EXPECT_GE(ticks, 5);
    EXPECT_TRUE(parent.findChildren<QWidget*>().isEmpty());
}

} // namespace
