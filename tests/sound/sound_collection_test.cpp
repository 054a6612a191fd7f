// The sound collection's rules, on real WAV files through a device that records its calls.
#include "sound/sound_collection.h"
#include "sound/wave_file.h"
#include "support/program_folder.h"
#include "support/recording_sound_device.h"

#include <QDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A program folder whose "sounds" folder holds short real WAV files.
class SoundCollectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("sounds"))));
        for (const QString& name :
             {QStringLiteral("hum"), QStringLiteral("ding"), QStringLiteral("HighBeep")})
            ASSERT_TRUE(WriteWaveFile(
                folder.filePath(QStringLiteral("sounds/") + name + QStringLiteral(".wav")), Tone(),
                11025));
        // The collection gets the program folder; the sound files are then found under its
        // "sounds" folder.
        sounds.setPath(folder.path());
    }

    // 1103 samples at 11025 Hz last about a tenth of a second, and the peak of 8000 stays well
    // inside the 16-bit range.
    static std::vector<qint16> Tone()
    {
        std::vector<qint16> samples(1103);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = qint16(8000 * std::sin(i * 0.25));
        return samples;
    }

    ProgramFolder folder;
    RecordingSoundDevice device;
    // Declared after the device so that the device exists before the collection that keeps a
    // pointer to it.
    colSound sounds{&device};
};

TEST_F(SoundCollectionTest, NamesMatchWithoutRegardToCaseAndLoadOnce)
{
    CSound& lower = sounds.Item(QStringLiteral("highbeep"));
    CSound& upper = sounds.Item(QStringLiteral("HIGHBEEP"));
    // Lookups in any case return the same entry, so the second call adds no sound.
    EXPECT_EQ(&lower, &upper);
    EXPECT_EQ(sounds.Count(), 1);
    // The file on disk is spelt "HighBeep.wav": found all the same.
    EXPECT_TRUE(lower.HasBuffer());
    // Only one load reaches the device for the two lookups.
    EXPECT_EQ(device.loadAttempts().size(), 1);
    EXPECT_EQ(lower.LastPlayMode(), CSound::kNotPlaying);
}

TEST_F(SoundCollectionTest, MissingFileStaysSilentAndIsNotTriedAgain)
{
    CSound& missing = sounds.Item(QStringLiteral("nothere"));
    missing.Play(CSound::kLooping);
    missing.SetMute(true);
    EXPECT_FALSE(missing.HasBuffer());
    EXPECT_EQ(missing.LastPlayMode(), CSound::kNotPlaying);
    // SetMute on a sound without a buffer is dropped, so Mute still reads false.
    EXPECT_FALSE(missing.Mute()); // not stored without a buffer

    // A failed load is kept as an entry: a later lookup in another case returns it and the device
    // sees no second attempt.
    EXPECT_EQ(&sounds.Item(QStringLiteral("NotHere")), &missing);
    EXPECT_EQ(device.loadAttempts().size(), 1);
    EXPECT_TRUE(device.log().isEmpty());
}

TEST_F(SoundCollectionTest, UnreadableFileIsSilent)
{
    // The header looks like RIFF/WAVE but the rest is junk, so the device makes no buffer and
    // nothing is logged.
    folder.write(QStringLiteral("sounds/broken.wav"), QByteArray("RIFF\x10\0\0\0WAVEjunk", 16));
    CSound& broken = sounds.Item(QStringLiteral("broken"));
    broken.Play(CSound::kOnce);
    EXPECT_FALSE(broken.HasBuffer());
    EXPECT_TRUE(device.log().isEmpty());
}

// Each case: starting switch, steps on "hum", then what was asked of the output and the state.
struct MuteCase {
    const char* title;
    bool soundOnAtLoad;
    QStringList steps; // "play 0", "play 1", "halt", "on", "off"
    QStringList expectedLog;
    bool playing;
    int lastPlayMode;
};

class SoundRules : public SoundCollectionTest, public ::testing::WithParamInterface<MuteCase> {};

TEST_P(SoundRules, FollowsTheSwitchAndHalt)
{
    const MuteCase& c = GetParam();
    // The switch is set before the sound is loaded, so a sound loaded while off starts muted.
    sounds.setSoundOn(c.soundOnAtLoad);
    CSound& hum = sounds.Item(QStringLiteral("hum"));
    // Clearing drops the load's calls, so the log holds only what the steps caused.
    device.clearLog();
    for (const QString& step : c.steps) {
        if (step == u"play 0")
            hum.Play(0);
        else if (step == u"play 1")
            hum.Play(1);
        else if (step == u"halt")
            hum.Halt();
        else
            sounds.setSoundOn(step == u"on");
    }
    EXPECT_EQ(device.log(), c.expectedLog) << c.title;
    EXPECT_EQ(device.state(QStringLiteral("hum"))->playing, c.playing) << c.title;
    EXPECT_EQ(hum.LastPlayMode(), c.lastPlayMode) << c.title;
    // Whatever the steps, the sound's mute ends up the opposite of the switch.
    EXPECT_EQ(hum.Mute(), !sounds.soundOn()) << c.title;
}

// Trace of the third case: "play 1" logs a rewind to 0 and a loop, "off" logs a stop, and "on"
// logs a loop without a rewind, so playing goes on from where it stopped.
INSTANTIATE_TEST_SUITE_P(
    Steps, SoundRules,
    ::testing::Values(
        MuteCase{"loop asked while off starts when switched on, without rewinding",
                 false,
                 {"play 1", "on"},
                 {"hum: play loop"},
                 true,
                 1},
        MuteCase{"halted loop is not restarted by off and on",
                 true,
                 {"play 1", "halt", "off", "on"},
                 {"hum: position 0", "hum: play loop", "hum: stop", "hum: stop"},
                 false,
                 -1},
        MuteCase{"muting a loop stops it, unmuting goes on from where it stopped",
                 true,
                 {"play 1", "off", "on"},
                 {"hum: position 0", "hum: play loop", "hum: stop", "hum: play loop"},
                 true,
                 1},
        MuteCase{"a sound played once is not restarted by unmuting",
                 true,
                 {"play 0", "off", "on"},
                 {"hum: position 0", "hum: play once", "hum: stop"},
                 false,
                 0},
        MuteCase{"play restarts a playing sound from its beginning",
                 true,
                 {"play 1", "play 1"},
                 {"hum: position 0", "hum: play loop", "hum: position 0", "hum: play loop"},
                 true,
                 1},
        MuteCase{"play while off only remembers the mode", false, {"play 0"}, {}, false, 0}));

TEST_F(SoundCollectionTest, SwitchReachesEverySoundAndNewOnesStartMuted)
{
    CSound& hum = sounds.Item(QStringLiteral("hum"));
    sounds.setSoundOn(false);
    // ding is loaded after the switch went off, so it is muted from the start.
    CSound& ding = sounds.Item(QStringLiteral("ding"));
    EXPECT_TRUE(hum.Mute());
    EXPECT_TRUE(ding.Mute());
    sounds.setSoundOn(true);
    // Switching on unmutes both the earlier and the later sound.
    EXPECT_FALSE(hum.Mute());
    EXPECT_FALSE(ding.Mute());
}

TEST_F(SoundCollectionTest, VolumeGoesToTheOutputInHundredthsOfDecibel)
{
    CSound& hum = sounds.Item(QStringLiteral("hum"));
    // The value reaches the output unchanged; in hundredths of a decibel, -1000 is -10 dB.
    hum.SetVolume(-1000);
    EXPECT_EQ(device.state(QStringLiteral("hum"))->volume, -1000);
}

TEST(SoundWithoutDevice, EveryOperationDoesNothing)
{
    ProgramFolder folder;
    folder.write(QStringLiteral("sounds/hum.wav"), QByteArray());
    // With no device no buffer can be made, so play, volume, switch and halt all leave the sound
    // silent and not playing.
    colSound sounds(nullptr);
    sounds.setPath(folder.path());
    CSound& hum = sounds.Item(QStringLiteral("hum"));
    hum.Play(CSound::kLooping);
    hum.SetVolume(-1000);
    sounds.setSoundOn(false);
    hum.Halt();
    EXPECT_FALSE(hum.HasBuffer());
    EXPECT_FALSE(hum.IsPlaying());
    EXPECT_EQ(hum.LastPlayMode(), CSound::kNotPlaying);
}

TEST(SoundCollectionPath, EndsWithOneSlash)
{
    colSound sounds(nullptr);
    // A slash is added only when the path lacks one, so "/opt/trellis/" keeps a single slash.
    sounds.setPath(QStringLiteral("/opt/trellis/games/Sums"));
    EXPECT_EQ(sounds.path(), QStringLiteral("/opt/trellis/games/Sums/"));
    sounds.setPath(QStringLiteral("/opt/trellis/"));
    EXPECT_EQ(sounds.path(), QStringLiteral("/opt/trellis/"));
}

} // namespace
