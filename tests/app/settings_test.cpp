/*
 * Tests for reading and saving the program's settings file. Each test makes a temporary program
 * folder and points an AppSettings at a Settings.ini inside it. It then checks what ReadSettings,
 * SaveSettings and the helper functions derive from that file's text. Reading a missing file
 * writes the defaults. Values that are only read, such as the runner memory and the window size,
 * fall back to a default when their text is malformed or out of range.
 */
#include "app/settings.h"
#include "support/program_folder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The result of open is ignored: if the file cannot be opened, readAll on the closed device gives
// an empty array, so a comparison against it fails instead of crashing.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

TEST(Settings, FirstStartWritesDefaultsAndExitSavesSwitches)
{
    ProgramFolder folder;
    AppSettings settings;
    settings.Path = folder.filePath("Settings.ini");
    // The file does not exist yet, so reading creates it with the defaults, checked byte for byte
    // below, including the CRLF line ends and the key order.
    ReadSettings(settings);
    EXPECT_EQ(settings.Language, "0");
    EXPECT_TRUE(settings.SoundOn);
    EXPECT_FALSE(settings.WhiteBackground);
    EXPECT_FALSE(settings.Online);
    EXPECT_EQ(SplashResourceId(settings), 0);
    EXPECT_EQ(readAll(settings.Path), "[Settings]\r\nLanguage=0\r\nSoundOn=1\r\n"
                                      "WhiteBackground=0\r\nOnline=0\r\nSplash=0\r\n");

    // Saving with false turns the sound switch off and records the skin name; a second AppSettings
    // reads both back from the same file.
    SaveSettings(settings, false, "Meadow");
    AppSettings again;
    again.Path = settings.Path;
    ReadSettings(again);
    EXPECT_FALSE(again.SoundOn);
    EXPECT_TRUE(readAll(settings.Path).contains("Skin=Meadow"));
}

TEST(Settings, BooleanTextAndDebugKey)
{
    ProgramFolder folder;
    AppSettings settings;
    // Only the first section named "[Settings]" counts. The test expects "TRUE" to leave SoundOn
    // off while "True" turns WhiteBackground on, and Language to keep its text as written.
    settings.Path = folder.write("Settings.ini", "[Settings]\nSoundOn=TRUE\nWhiteBackground=True\n"
                                                 "Online=1\nLanguage=EN\n[settings]\ndebug=1\n");
    ReadSettings(settings);
    EXPECT_FALSE(settings.SoundOn);
    EXPECT_TRUE(settings.WhiteBackground);
    EXPECT_TRUE(settings.Online);
    EXPECT_EQ(settings.Language, "EN");
    // The second "[settings]" section is never reached: the first one of that name counts.
    EXPECT_FALSE(DebugListWanted(settings));
    // The file is rewritten without calling ReadSettings again, yet the answer changes, so
    // DebugListWanted reads the file at call time; spaces around the 1 are accepted.
    folder.write("Settings.ini", "[Settings]\ndebug= 1 \n");
    EXPECT_TRUE(DebugListWanted(settings));
}

TEST(Settings, RunnerMemoryIsReadOnlyAndBounded)
{
    ProgramFolder folder;
    AppSettings settings;
    settings.Path = folder.filePath("Settings.ini");
    ReadSettings(settings);
    // With no [Games] section the memory is 1024, and reading does not add that section to the
    // file.
    EXPECT_EQ(settings.RunnerMemoryMB, 1024);
    EXPECT_FALSE(readAll(settings.Path).contains("Games"));
    // Accepted values run from 256 up to at least 2048, with the spaces around them trimmed; 255,
    // 65537, words, negatives and empty text all give 1024.
    const struct {
        const char* value;
        int expected;
    } cases[] = {{"2048", 2048},  {" 512 ", 512}, {"256", 256}, {"255", 1024},
                 {"65537", 1024}, {"lots", 1024}, {"-1", 1024}, {"", 1024}};
    for (const auto& c : cases) {
        folder.write("Settings.ini", QByteArray("[Games]\nRunnerMemoryMB=") + c.value + "\n");
        ReadSettings(settings);
        EXPECT_EQ(settings.RunnerMemoryMB, c.expected) << c.value;
    }
}

TEST(Settings, WindowPlaceIsReadOnlyUntilSavedAndBadSizesAreIgnored)
{
    ProgramFolder folder;
    AppSettings settings;
    settings.Path = folder.filePath("Settings.ini");
    ReadSettings(settings);
    // A fresh file has no window size, so WindowSize is an invalid QSize and neither window mode
    // is set.
    EXPECT_FALSE(settings.WindowSize.isValid());
    EXPECT_FALSE(settings.Maximised || settings.FullScreen);

    settings.WindowSize = QSize(1200, 800);
    settings.FullScreen = true;
    SaveSettings(settings, true, "Meadow");
    AppSettings again;
    again.Path = settings.Path;
    ReadSettings(again);
    EXPECT_EQ(again.WindowSize, QSize(1200, 800));
    EXPECT_TRUE(again.FullScreen);
    EXPECT_FALSE(again.Maximised);

    // WindowSizeFromText expects "WxH", allowing spaces around each number. Zero, negative,
    // missing or extra parts, non-numbers and a side of 100001 all give an empty QSize.
    const struct {
        const char* text;
        QSize expected;
    } cases[] = {{"1200x800", {1200, 800}},
                 {" 960 x 700 ", {960, 700}},
                 {"0x700", {}},
                 {"-5x700", {}},
                 {"960x", {}},
                 {"960", {}},
                 {"960x700x3", {}},
                 {"bigxsmall", {}},
                 {"100001x700", {}}};
    for (const auto& c : cases)
        EXPECT_EQ(WindowSizeFromText(c.text), c.expected) << c.text;
}

} // namespace
