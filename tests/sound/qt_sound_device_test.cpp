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
    static constexpr int kRate = 11025;

    bool start()
    {
        const QString parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
        if (parec.isEmpty())
            return false;
        m_process.start(parec, {QStringLiteral("--device=null.monitor"), QStringLiteral("--raw"),
                                QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                                QStringLiteral("--rate=%1").arg(kRate),
                                QStringLiteral("--latency-msec=20")});
        if (!m_process.waitForStarted(30000))
            return false;
        // The stream runs once its first samples come; what came before the sound is dropped.
        if (!SpinUntil([&] { return m_process.bytesAvailable() > 0; }, 30000))
            return false;
        m_process.readAllStandardOutput();
        m_elapsed.start();
        return m_process.state() == QProcess::Running;
    }

    // Milliseconds of what was recorded since start that carry sound (a 20 ms stretch with a
    // peak above 4000 counts whole); reads what has come so far.
    int audibleMs()
    {
        read();
        constexpr qsizetype kStretch = 2 * (kRate / 50); // 20 ms of 16-bit samples
        for (; m_scanned + kStretch <= m_raw.size(); m_scanned += kStretch)
            if (peakOf(m_scanned, kStretch) > 4000)
                m_audibleMs += 20;
        return m_audibleMs;
    }

    // Peak level of what was recorded since start, or -1 when nothing could be recorded. Waits
    // until the recording reaches past the moment of the call by the output's latency, so
    // that what was played before the call is in it however far the recording lags.
    int stopAndPeak()
    {
        const qint64 until = m_elapsed.elapsed() + 300;
        SpinUntil([&] { return read() >= until || m_process.state() != QProcess::Running; }, 30000);
        m_process.terminate();
        m_process.waitForFinished(30000);
        read();
        if (m_raw.size() < 2)
            return -1;
        return peakOf(0, m_raw.size());
    }

private:
    // Takes what has come; returns the milliseconds recorded so far.
    qint64 read()
    {
        m_raw += m_process.readAllStandardOutput();
        return m_raw.size() / 2 * 1000 / kRate;
    }

    int peakOf(qsizetype from, qsizetype bytes) const
    {
        int peak = 0;
        for (qsizetype i = from; i + 1 < from + bytes && i + 1 < m_raw.size(); i += 2)
            peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(m_raw.constData() + i))));
        return peak;
    }

    QProcess m_process;
    QElapsedTimer m_elapsed;
    QByteArray m_raw;
    qsizetype m_scanned = 0;
    int m_audibleMs = 0;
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
    EXPECT_TRUE(SpinUntil([&] { return !buffer->isPlaying(); }, 30000))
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
    SpinUntil([&] { return !buffer->isPlaying(); }, 30000);
    const int peak = recorder.stopAndPeak();
    RecordProperty("peak", peak);
    ASSERT_GE(peak, 0);
    EXPECT_LT(peak, 200);
}

TEST_F(QtSoundDeviceTest, LoopsPastItsEndUntilStopped)
{
    auto buffer = device.createBuffer(wavPath);
    ASSERT_NE(buffer, nullptr);
    Recorder recorder;
    if (!recorder.start())
        GTEST_SKIP() << "parec could not record the null sink";
    buffer->play(true);
    // More than twice the sound's length has reached the output, however long that takes.
    EXPECT_TRUE(SpinUntil([&] { return recorder.audibleMs() > 1100; }, 30000))
        << recorder.audibleMs() << " ms of the half-second sound were heard";
    EXPECT_TRUE(buffer->isPlaying());
    buffer->stop();
    EXPECT_FALSE(buffer->isPlaying());
    // Going on from where it stopped and stopping again keeps working: more than the sound's
    // length is heard again (what was still on its way at the stop is far less).
    const int heard = recorder.audibleMs();
    buffer->play(true);
    EXPECT_TRUE(SpinUntil([&] { return recorder.audibleMs() > heard + 600; }, 30000));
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
