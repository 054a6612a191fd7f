// WAV reading, the volume scale, the staged sound effects and the device that is opened.
#include "sound/open_sound_device.h"
#include "sound/sound_device.h"
#include "sound/wave_file.h"
#include "support/odd_files.h"
#include "support/program_folder.h"
#include "support/scripted_presenter.h"

#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

namespace {

QByteArray Le32(quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

QByteArray Le16(quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    return QByteArray(b, 2);
}

// A WAV file from its parts; the data chunk may claim more than it holds.
QByteArray Wave(quint16 format, quint16 channels, quint16 bits, const QByteArray& data,
                quint32 claimedDataSize, const QByteArray& extraChunk = {})
{
    QByteArray fmt = Le16(format) + Le16(channels) + Le32(11025) +
                     Le32(11025u * channels * bits / 8) + Le16(quint16(channels * bits / 8)) +
                     Le16(bits);
    QByteArray body =
        "WAVE" + extraChunk + "fmt " + Le32(16) + fmt + "data" + Le32(claimedDataSize) + data;
    return "RIFF" + Le32(quint32(body.size())) + body;
}

TEST(WaveFile, WrittenSamplesReadBack)
{
    ProgramFolder folder;
    const std::vector<qint16> samples = {0, 1200, -1200, 32767, -32768, 5};
    const QString path = folder.filePath(QStringLiteral("t.wav"));
    ASSERT_TRUE(WriteWaveFile(path, samples, 11025));
    const auto wave = ReadWaveFile(path);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->channels, 1);
    EXPECT_EQ(wave->sampleRate, 11025);
    EXPECT_EQ(wave->bitsPerSample, 16);
    ASSERT_EQ(wave->pcm.size(), qsizetype(samples.size() * 2));
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_EQ(qFromLittleEndian<qint16>(wave->pcm.constData() + 2 * i), samples[i]);
}

TEST(WaveFile, AcceptsPlainPcmAndRefusesTheRest)
{
    const QByteArray fourFrames(8, '\x10');
    struct Case {
        const char* title;
        QByteArray bytes;
        qsizetype pcmBytes; // -1: refused
    } cases[] = {
        {"16-bit mono", Wave(1, 1, 16, fourFrames, 8), 8},
        {"8-bit stereo", Wave(1, 2, 8, fourFrames, 8), 8},
        {"unknown chunk before fmt is skipped",
         Wave(1, 1, 16, fourFrames, 8, "LIST" + Le32(3) + "abc" + QByteArray(1, '\0')), 8},
        {"data chunk claiming more than the file holds is cut", Wave(1, 1, 16, fourFrames, 4000),
         8},
        {"odd byte at the end is dropped", Wave(1, 1, 16, fourFrames + "x", 9), 8},
        {"compressed format", Wave(2, 1, 16, fourFrames, 8), -1},
        {"24-bit samples", Wave(1, 1, 24, QByteArray(9, 0), 9), -1},
        {"no samples", Wave(1, 1, 16, {}, 0), -1},
        {"not a RIFF file", QByteArray("just some text, not a sound"), -1},
        {"header only", QByteArray("RIFF\0\0\0\0WAVE", 12), -1},
        {"empty", QByteArray(), -1},
    };
    for (const Case& c : cases) {
        const auto wave = ParseWave(c.bytes);
        if (c.pcmBytes < 0) {
            EXPECT_FALSE(wave) << c.title;
        } else {
            ASSERT_TRUE(wave) << c.title;
            EXPECT_EQ(wave->pcm.size(), c.pcmBytes) << c.title;
        }
    }
    EXPECT_FALSE(ReadWaveFile(QStringLiteral("/nonexistent/folder/x.wav")));
}

// Something other than a file of a sensible size as a sound is not read (and not waited on).
TEST(WaveFile, OddFilesAreNotRead)
{
    ProgramFolder folder;
    const QString good = folder.filePath(QStringLiteral("good.wav"));
    ASSERT_TRUE(WriteWaveFile(good, std::vector<qint16>(64, 1000), 11025));
    for (const oddfiles::Kind& kind : oddfiles::Kinds()) {
        SCOPED_TRACE(kind.name);
        const QString path = folder.filePath(QStringLiteral("%1.wav").arg(kind.name));
        ASSERT_TRUE(oddfiles::Make(kind, path, 65 * 1024 * 1024));
        EXPECT_FALSE(ReadWaveFile(path));
    }
    EXPECT_TRUE(ReadWaveFile(good)) << "a real sound beside them still reads";
}

TEST(Volume, HundredthsOfDecibelBecomeLinearGain)
{
    const struct {
        int volume;
        double gain;
    } cases[] = {{0, 1.0},      {-1000, 0.316228}, {-2000, 0.1}, {-6000, 0.001},
                 {-10000, 0.0}, {-12000, 0.0},     {500, 1.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(GainForVolume(c.volume), c.gain, 1e-6) << c.volume;
}

// The program's own sound effects, as the build staged them.
TEST(StagedSounds, AreShortMonoPcmStartingAndEndingInSilence)
{
    const struct {
        const char* name;
        bool loops;
    } sounds[] = {{"start", false}, {"highbeep", false}, {"lowbeep", false}, {"shortbeep", false},
                  {"ding", false},  {"fanfare", false},  {"hum", true},      {"heart", true}};
    for (const auto& s : sounds) {
        const QString path = ProgramFolder::stageDir() + QStringLiteral("/sounds/") +
                             QLatin1String(s.name) + QStringLiteral(".wav");
        const auto wave = ReadWaveFile(path);
        ASSERT_TRUE(wave) << s.name;
        EXPECT_EQ(wave->channels, 1) << s.name;
        EXPECT_EQ(wave->sampleRate, 11025) << s.name;
        EXPECT_EQ(wave->bitsPerSample, 16) << s.name;
        const qsizetype n = wave->pcm.size() / 2;
        ASSERT_GT(n, 100) << s.name;
        EXPECT_LE(n, 11025 * 3) << s.name;
        auto sample = [&](qsizetype i) {
            return int(qFromLittleEndian<qint16>(wave->pcm.constData() + 2 * i));
        };
        int peak = 0;
        int largestStep = 0;
        for (qsizetype i = 0; i < n; ++i) {
            peak = std::max(peak, std::abs(sample(i)));
            if (i > 0)
                largestStep = std::max(largestStep, std::abs(sample(i) - sample(i - 1)));
        }
        EXPECT_GT(peak, 3000) << s.name << " is audible";
        EXPECT_EQ(sample(0), 0) << s.name;
        if (s.loops) {
            // Going round the loop is no bigger a jump than any step inside the sound.
            EXPECT_LE(std::abs(sample(n - 1) - sample(0)), largestStep) << s.name;
        } else {
            EXPECT_LE(std::abs(sample(n - 1)), 64) << s.name << " ends in silence";
        }
    }
}

TEST(OpenSoundDevice, WithoutAnOutputWarnsAndRunsSilent)
{
    ScriptedPresenter presenter;
    EXPECT_EQ(OpenSoundDevice(presenter, false), nullptr);
    ASSERT_EQ(presenter.shown().size(), 1);
    EXPECT_EQ(presenter.shown().first().options, 48);
    const QStringList lines = presenter.shown().first().message.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0],
              QStringLiteral("No sound output was found, sound effects will be disabled."));
}

TEST(OpenSoundDevice, WithAnOutputSaysNothing)
{
    ScriptedPresenter presenter;
    EXPECT_NE(OpenSoundDevice(presenter, true), nullptr);
    EXPECT_TRUE(presenter.shown().isEmpty());
}

} // namespace
