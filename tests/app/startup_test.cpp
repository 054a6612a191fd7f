// The start-up sequence on a temporary program folder with the staged library and sounds.
#include "app/startup.h"
#include "sound/sound_collection.h"
#include "support/program_folder.h"
#include "support/recording_sound_device.h"
#include "support/scripted_presenter.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// Fixture holding a temporary program folder, a presenter that records the messages shown, and a
// pointer to the last sound device the opener made.
class StartupTest : public ::testing::Test {
protected:
    // A device opener that hands out the recording device (or none, as without an output).
    Startup::DeviceOpener opener(bool withDevice)
    {
        // The returned unique_ptr owns the device, and recorder is only a borrowed pointer to it.
        // It is usable only while that owner keeps the device, and stays null if the opener is
        // never called.
        return [this, withDevice](MessagePresenter&) -> std::unique_ptr<SoundDevice> {
            // Returning null stands for a machine without sound output; start-up must then go on
            // with no device, as the test without settings checks.
            if (!withDevice)
                return nullptr;
            auto device = std::make_unique<RecordingSoundDevice>();
            recorder = device.get();
            return device;
        };
    }

    ProgramFolder folder;
    ScriptedPresenter presenter;
    RecordingSoundDevice* recorder = nullptr;
};

// The staged program folder as a new user gets it: its settings pick the English library.
TEST_F(StartupTest, OpensTheLibraryAndPlaysTheStartSound)
{
    // The staged library, sound folder and settings are copied, so the run below sees the folder a
    // new user gets.
    folder.copyFromStage(QStringLiteral("EN.dll"));
    folder.copyFromStage(QStringLiteral("sounds"));
    folder.copyFromStage(QStringLiteral("Settings.ini"));
    Startup startup(folder.path(), presenter, opener(true));
    // A successful run shows no message at all.
    ASSERT_TRUE(startup.run());
    EXPECT_TRUE(presenter.shown().isEmpty());
    EXPECT_EQ(startup.appTitle(), QStringLiteral("Trellis"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Trellis"));
    EXPECT_EQ(startup.sounds()->path(), folder.path());
    ASSERT_NE(recorder, nullptr);
    // The start sound is first rewound to position 0 and then played once; the log checks both the
    // calls and their order.
    EXPECT_EQ(recorder->log(), (QStringList{QStringLiteral("start: position 0"),
                                            QStringLiteral("start: play once")}));
}

TEST_F(StartupTest, SoundSwitchedOffKeepsTheStartSilent)
{
    folder.copyFromStage(QStringLiteral("sounds"));
    folder.write(QStringLiteral("Settings.ini"), "[Settings]\r\nSoundOn=0\r\n");
    Startup startup(folder.path(), presenter, opener(true));
    ASSERT_TRUE(startup.run());
    // With sound off, the start sound is still set up on the device but never played, while the
    // collection still records its mode as once.
    ASSERT_NE(recorder->state(QStringLiteral("start")), nullptr);
    EXPECT_EQ(recorder->state(QStringLiteral("start"))->plays, 0);
    EXPECT_EQ(startup.sounds()->Item(QStringLiteral("start")).LastPlayMode(), CSound::kOnce);
}

TEST_F(StartupTest, WithoutSettingsOrLibraryRunsWithEmptyTexts)
{
    // An empty folder and no sound device: start-up must still succeed.
    Startup startup(folder.path(), presenter, opener(false));
    ASSERT_TRUE(startup.run());
    // The default language "0" opens no library, so every text, the title included, is empty.
    EXPECT_EQ(startup.settings().Language, QStringLiteral("0"));
    EXPECT_FALSE(startup.resources().IsOpen());
    EXPECT_TRUE(startup.appTitle().isEmpty());
    EXPECT_EQ(startup.soundDevice(), nullptr);
    EXPECT_TRUE(presenter.shown().isEmpty());
}

TEST_F(StartupTest, DamagedLibraryStopsWithTheStepNumber)
{
    // The file starts like a Windows executable but is no resource bundle, so opening it raises
    // the load error.
    const QString library = folder.write(QStringLiteral("EN.dll"), "MZ this is not a bundle");
    folder.write(QStringLiteral("Settings.ini"), "[Settings]\r\nLanguage=EN\r\n");
    Startup startup(folder.path(), presenter, opener(true));
    EXPECT_FALSE(startup.run());
    ASSERT_EQ(presenter.shown().size(), 1);
    // The step number "@10" and the load error's description are joined by CRLF into one message.
    EXPECT_EQ(presenter.shown().first().message,
              QStringLiteral("Error starting program @10\r\nThe LoadLibrary API failed with the "
                             "error number 8 while trying to load the file '") +
                  library + QStringLiteral("'"));
    EXPECT_EQ(presenter.shown().first().options, 0);
    // The opener was never called, which shows that start-up stopped at the library step before
    // reaching the sounds.
    EXPECT_EQ(recorder, nullptr); // no later step ran
}

} // namespace
