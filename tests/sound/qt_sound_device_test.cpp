// The real output: plays WAV data through Qt Multimedia. Needs an audio output (the test
// command starts a PulseAudio null sink); what reached the null sink is recorded with parec.
#include "sound/open_sound_device.h"
#include "sound/qt_sound_device.h"
#include "sound/wave_file.h"
#include "support/program_folder.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

namespace {

void Spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until the condition holds or the time is up; true when it held.
template <typename Condition> bool SpinUntil(Condition condition, int maxMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition()) {
        if (elapsed.elapsed() > maxMs)
            return false;
        Spin(20);
    }
    return true;
}

// Records the null sink's monitor as 16-bit mono samples while it lives.
class Recorder {
public:
    bool start()
    {
        const QString parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
        if (parec.isEmpty())
            return false;
        m_process.start(parec,
                        {QStringLiteral("--device=null.monitor"), QStringLiteral("--raw"),
                         QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                         QStringLiteral("--rate=11025"), QStringLiteral("--latency-msec=20")});
        if (!m_process.waitForStarted(3000))
            return false;
        Spin(400); // let the recording stream settle
        m_process.readAllStandardOutput();
        return m_process.state() == QProcess::Running;
    }

    // Peak level of what was recorded since start, or -1 when nothing could be recorded.
    int stopAndPeak()
    {
        Spin(300);
        m_process.terminate();
        m_process.waitForFinished(3000);
        const QByteArray raw = m_process.readAllStandardOutput();
        if (raw.size() < 2)
            return -1;
        int peak = 0;
        for (qsizetype i = 0; i + 1 < raw.size(); i += 2)
            peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(raw.constData() + i))));
        return peak;
    }

private:
    QProcess m_process;
};

class QtSoundDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!AudioOutputAvailable())
            GTEST_SKIP() << "no audio output here; run `source scripts/pulse.sh; "
                            "start_null_sound_server` first";
        std::vector<qint16> tone(11025 / 2); // half a second of 440 Hz
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = qint16(16000 * std::sin(2 * M_PI * 440 * double(i) / 11025));
        wavPath = folder.filePath(QStringLiteral("tone.wav"));
        ASSERT_TRUE(WriteWaveFile(wavPath, tone, 11025));
    }

    ProgramFolder folder;
    QString wavPath;
    QtSoundDevice device{QMediaDevices::defaultAudioOutput()};
};

TEST_F(QtSoundDeviceTest, PlaysOnceUntilTheEndAndIsHeard)
{
    auto buffer = device.createBuffer(wavPath);
    ASSERT_NE(buffer, nullptr);
    Recorder recorder;
    const bool recording = recorder.start();

    buffer->setPlayPosition(0);
    buffer->play(false);
    EXPECT_TRUE(buffer->isPlaying());
    EXPECT_TRUE(SpinUntil([&] { return !buffer->isPlaying(); }, 4000))
        << "a half-second sound should finish";

    if (!recording)
        GTEST_SKIP() << "played, but parec could not record the null sink to check it";
    const int peak = recorder.stopAndPeak();
    RecordProperty("peak", peak);
    ASSERT_GE(peak, 0) << "nothing recorded from null.monitor";
    EXPECT_GT(peak, 4000) << "the tone should reach the output";
}

TEST_F(QtSoundDeviceTest, SilentVolumeIsNotHeard)
{
    auto buffer = device.createBuffer(wavPath);
    ASSERT_NE(buffer, nullptr);
    Recorder recorder;
    if (!recorder.start())
        GTEST_SKIP() << "parec could not record the null sink";
    buffer->setVolume(-10000);
    buffer->play(false);
    SpinUntil([&] { return !buffer->isPlaying(); }, 4000);
    const int peak = recorder.stopAndPeak();
    RecordProperty("peak", peak);
    ASSERT_GE(peak, 0);
    EXPECT_LT(peak, 200);
}

TEST_F(QtSoundDeviceTest, LoopsPastItsEndUntilStopped)
{
    auto buffer = device.createBuffer(wavPath);
    ASSERT_NE(buffer, nullptr);
    buffer->play(true);
    Spin(1200); // more than twice the sound's length
    EXPECT_TRUE(buffer->isPlaying());
    buffer->stop();
    EXPECT_FALSE(buffer->isPlaying());
    // Going on from where it stopped and stopping again keeps working.
    buffer->play(true);
    Spin(200);
    EXPECT_TRUE(buffer->isPlaying());
    buffer->stop();
}

TEST_F(QtSoundDeviceTest, UnreadableFileGivesNoBuffer)
{
    folder.write(QStringLiteral("bad.wav"), "not a sound");
    EXPECT_EQ(device.createBuffer(folder.filePath(QStringLiteral("bad.wav"))), nullptr);
    EXPECT_EQ(device.createBuffer(folder.filePath(QStringLiteral("missing.wav"))), nullptr);
}

} // namespace
