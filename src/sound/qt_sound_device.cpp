/*
 * Plays wave files through Qt Multimedia. createBuffer reads a file into a QtSoundBuffer, which
 * feeds its PCM data to a QAudioSink through PcmSource. The buffer keeps its own position: stop
 * records how far the listener got and play restarts from there. The idle signal closes a sound
 * played once when it reaches its end.
 */
#include "sound/qt_sound_device.h"

#include "sound/logging.h"
#include "sound/wave_file.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>

namespace {

// Serves the PCM data from a position, once to the end or around and around.
class PcmSource final : public QIODevice {
public:
    // Opened read-only at construction, because a QIODevice serves reads only while it is open.
    explicit PcmSource(QByteArray pcm) : m_pcm(std::move(pcm)) { open(QIODevice::ReadOnly); }

    void setLooping(bool looping) { m_looping = looping; }
    void setPosition(qint64 pos) { m_pos = std::clamp<qint64>(pos, 0, m_pcm.size()); }
    qint64 position() const { return m_pos; }
    qint64 size() const override { return m_pcm.size(); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        // While looping, the data never runs out, so at least a whole buffer's worth is always
        // reported.
        return (m_looping ? m_pcm.size() : m_pcm.size() - m_pos) + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        qint64 written = 0;
        // When looping, a single read wraps to the start as often as needed. A play-once read
        // stops short at the end and returns fewer bytes, or 0 once at the end.
        while (written < maxSize) {
            if (m_pos >= m_pcm.size()) {
                if (!m_looping)
                    break;
                m_pos = 0;
            }
            const qint64 chunk = std::min(maxSize - written, m_pcm.size() - m_pos);
            memcpy(data + written, m_pcm.constData() + m_pos, size_t(chunk));
            written += chunk;
            m_pos += chunk;
        }
        return written;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_pcm;
    qint64 m_pos = 0;
    bool m_looping = false;
};

class QtSoundBuffer final : public SoundBuffer {
public:
    QtSoundBuffer(const QAudioDevice& output, const QAudioFormat& format, QByteArray pcm)
        : m_format(format), m_source(std::move(pcm)), m_sink(output, format)
    {
        // The connection uses the sink as its context, so it ends when the sink is destroyed,
        // before the rest of this buffer goes.
        QObject::connect(&m_sink, &QAudioSink::stateChanged, &m_sink,
                         [this](QAudio::State state) { onStateChanged(state); });
    }

    ~QtSoundBuffer() override { m_sink.stop(); }

    void setPlayPosition(qint64 byteOffset) override
    {
        stop();
        const int frame = m_format.bytesPerFrame();
        // Rounded down to a whole frame, then clamped to the data. With 16-bit stereo (4 bytes a
        // frame), an offset of 10 becomes 8.
        m_position = std::clamp<qint64>(byteOffset - byteOffset % frame, 0, m_source.size());
    }

    void play(bool looping) override
    {
        stop();
        // A sound played once to its end starts again from 0; a looping sound wraps by itself.
        if (!looping && m_position >= m_source.size())
            m_position = 0;
        m_looping = looping;
        m_source.setLooping(looping);
        m_source.setPosition(m_position);
        m_startPosition = m_position;
        m_playing = true;
        m_sink.start(&m_source);
        if (m_sink.error() != QAudio::NoError)
            qCWarning(lcSound) << "sound output refused to start:" << m_sink.error();
    }

    void stop() override
    {
        if (!m_playing)
            return;
        // Taken before the sink stops, so a later play resumes where the listener stopped hearing.
        m_position = heardPosition();
        m_playing = false;
        m_sink.stop();
    }

    void setVolume(int hundredthsOfDb) override { m_sink.setVolume(GainForVolume(hundredthsOfDb)); }

    bool isPlaying() const override { return m_playing; }

private:
    // What the listener has heard so far: the data handed to the output runs ahead of it.
    qint64 heardPosition() const
    {
        // Example: for 16-bit mono at 44100 Hz, 0.5 s processed is 44100 bytes. Started at 1000,
        // that is 45100, which wraps to 5100 in a 40000-byte looping sound.
        const qint64 played = m_format.bytesForDuration(m_sink.processedUSecs());
        const qint64 size = m_source.size();
        qint64 pos = m_startPosition + played;
        if (m_looping)
            pos %= size;
        return std::min(pos, size);
    }

    void onStateChanged(QAudio::State state)
    {
        // A sound played once runs dry at its end; the output then idles and is closed.
        if (state == QAudio::IdleState && m_playing && !m_looping &&
            m_source.position() >= m_source.size()) {
            m_playing = false;
            m_position = m_source.size();
            m_sink.stop();
        }
    }

    QAudioFormat m_format;
    PcmSource m_source;
    // Declared after m_source, so it is destroyed first and never reads from a source that is
    // already gone.
    QAudioSink m_sink;
    qint64 m_position = 0;
    qint64 m_startPosition = 0;
    bool m_looping = false;
    bool m_playing = false;
};

} // namespace

QtSoundDevice::QtSoundDevice(QAudioDevice output) : m_output(std::move(output)) {}

std::unique_ptr<SoundBuffer> QtSoundDevice::createBuffer(const QString& wavFile)
{
    const std::optional<WaveData> wave = ReadWaveFile(wavFile);
    if (!wave) {
        qCDebug(lcSound) << "no playable sound in" << wavFile;
        return nullptr;
    }
    QAudioFormat format;
    format.setSampleRate(wave->sampleRate);
    format.setChannelCount(wave->channels);
    // Any depth other than 8 bits is played as signed 16-bit.
    format.setSampleFormat(wave->bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    // An unsupported format is only logged; the buffer is made anyway.
    if (!m_output.isFormatSupported(format))
        qCDebug(lcSound) << "output may convert the format of" << wavFile;
    return std::make_unique<QtSoundBuffer>(m_output, format, wave->pcm);
}
