// The start-up sequence on a staged program folder: what a person sees first, and the starts
// that end early.
#include "app/resources.h"
#include "main_window_fixture.h"
#include "mainwindow/program_state.h"
#include "mainwindow/splash_time.h"
#include "screens/player_list.h"
#include "sound/sound_collection.h"

#include <QApplication>
#include <QSplashScreen>
#include <QTest>

namespace {

using StartupTest = MainWindowTest;

// Starts the program on a staged folder through the fixture and checks both the first screen a
// person sees and each start that ends early. The early starts are a screen smaller than every
// skin, a damaged library, a missing database and a second copy. start() returns false when the
// start ends early, and window() is then null. A missing settings file still starts, with defaults
// written. SplashWaitMs is checked apart from the window.
TEST_F(StartupTest, ShowsThePlayerListInTheSkinnedWindow)
{
    ASSERT_TRUE(start());
    // On failure the presenter's messages are printed, one per line.
    EXPECT_TRUE(presenter.shown().isEmpty()) << presenter.messages().join('\n').toStdString();
    EXPECT_TRUE(plainBox.shown.isEmpty());
    frmCogwell* main = window();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Trellis"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Trellis"));
    EXPECT_EQ(main->GameMode(), frmCogwell::PlayerList);
    EXPECT_TRUE(main->playerList()->isVisible());
    // The client area takes the size of the skin's menu background.
    const QImage background = state().CurrentSkin->Frame().picture();
    // The window's size matches the skin's frame picture, and the game area matches the skin's
    // bounds.
    EXPECT_EQ(main->size(), background.size());
    EXPECT_EQ(main->gameArea()->geometry(),
              QRect(state().CurrentSkin->GameAreaLeft(), state().CurrentSkin->GameAreaTop(),
                    state().CurrentSkin->GameAreaWidth(), state().CurrentSkin->GameAreaHeight()));
    // The data is loaded: five games in three categories.
    EXPECT_EQ(state().Games->Count(), 5);
    EXPECT_EQ(state().Categories->Count(), 3);
    ASSERT_NE(recorder, nullptr);
    // The recorder's log shows the start sound was played once.
    EXPECT_TRUE(recorder->log().contains(QStringLiteral("start: play once")));
    // No splash is left once the window shows.
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QSplashScreen*>(top) && top->isVisible());
}

TEST_F(StartupTest, ScreenSmallerThanEverySkinEndsWithCriticalError)
{
    // A 640 by 480 screen is smaller than every skin, so the start fails with exit code 1.
    EXPECT_FALSE(start({640, 480}));
    EXPECT_EQ(startup->exitCode(), 1);
    // The message goes through the plain box, and nothing reaches the presenter.
    ASSERT_EQ(plainBox.shown.size(), 1);
    EXPECT_EQ(plainBox.shown.first(),
              QStringLiteral("Critical Error: The game cannot run at this resolution. Please try "
                             "increasing your screen resolution."));
    EXPECT_EQ(window(), nullptr);
    EXPECT_TRUE(presenter.shown().isEmpty());
}

TEST_F(StartupTest, DamagedLibraryStopsWithTheStepNumber)
{
    // The file begins with "MZ" but is not a valid bundle, so loading it fails.
    const QString library = folder.write(QStringLiteral("EN.dll"), "MZ this is not a bundle");
    EXPECT_FALSE(start());
    ASSERT_EQ(presenter.shown().size(), 1);
    // The message names step 10 and the full path of the file that failed to load.
    EXPECT_EQ(presenter.shown().first().message,
              QStringLiteral("Error starting program @10\r\nThe LoadLibrary API failed with the "
                             "error number 8 while trying to load the file '") +
                  library + QStringLiteral("'"));
    EXPECT_EQ(presenter.shown().first().options, 0);
    EXPECT_EQ(recorder, nullptr); // no later step ran
    EXPECT_EQ(window(), nullptr);
}

TEST_F(StartupTest, MissingDatabaseEndsAfterSayingSo)
{
    // With the database gone, the start stops after one message and opens no window.
    QFile::remove(folder.filePath(QStringLiteral("Trellis.db")));
    EXPECT_FALSE(start());
    ASSERT_EQ(presenter.shown().size(), 1);
    EXPECT_TRUE(presenter.shown().first().message.startsWith(
        QStringLiteral("Could not open database, program exiting.\r\n")));
    EXPECT_EQ(window(), nullptr);
}

TEST_F(StartupTest, WithoutSettingsTheDefaultsAreWrittenAndTheWindowRunsWithoutTexts)
{
    // Without Settings.ini the start still succeeds, with language "0", no resources open and an
    // empty title.
    QFile::remove(folder.filePath(QStringLiteral("Settings.ini")));
    ASSERT_TRUE(start());
    EXPECT_EQ(state().settings.Language, QStringLiteral("0"));
    EXPECT_FALSE(state().Resources.IsOpen());
    EXPECT_TRUE(window()->windowTitle().isEmpty());
    QFile ini(folder.filePath(QStringLiteral("Settings.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(ini.readAll());
    // The defaults must be written back to the file.
    for (const char* key : {"Language=0", "SoundOn=1", "WhiteBackground=0", "Online=0"})
        EXPECT_TRUE(written.contains(QString::fromLatin1(key))) << key;
}

TEST_F(StartupTest, SecondCopyBringsTheFirstToTheFrontAndEnds)
{
    ASSERT_TRUE(start());
    // The window is minimized first, so a restored window shows the second copy brought it to the
    // front.
    window()->showMinimized();
    Startup second(folder.path(), presenter, plainBox, clock, *screen);
    second.setInstanceFolder(instanceFolder.path());
    // The second start shares the program and instance folders, ends with exit code 0 and makes no
    // window.
    EXPECT_FALSE(second.run());
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.mainWindow(), nullptr);
    // QTRY_VERIFY polls until the first window is no longer minimized.
    QTRY_VERIFY(!window()->isMinimized());
    EXPECT_TRUE(window()->isVisible());
}

TEST(SplashTime, AQuickStartKeepsTheSplashUpForFiveSeconds)
{
    // Below 4000 ms elapsed the wait is 5000 minus elapsed, so 1000 gives 4000 and 3999 gives
    // 1001. From 4000 on there is no wait, and a negative elapsed counts as zero.
    const QList<QPair<qint64, int>> cases = {{0, 5000}, {1000, 4000}, {3999, 1001}, {4000, 0},
                                             {4500, 0}, {60000, 0},   {-20, 5000}};
    for (const auto& [elapsed, wait] : cases)
        EXPECT_EQ(SplashWaitMs(elapsed), wait) << elapsed;
}

} // namespace
