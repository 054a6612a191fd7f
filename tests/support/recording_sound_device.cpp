#include "support/recording_sound_device.h"

#include "sound/wave_file.h"

#include <QFileInfo>

class RecordingBuffer final : public SoundBuffer {
public:
    RecordingBuffer(RecordingSoundDevice& device, std::shared_ptr<RecordingSoundDevice::State> s)
        : m_device(device), m_state(std::move(s))
    {}

    void setPlayPosition(qint64 byteOffset) override
    {
        m_state->position = byteOffset;
        record(QStringLiteral("position %1").arg(byteOffset));
    }
    void play(bool looping) override
    {
        m_state->playing = true;
        m_state->looping = looping;
        ++m_state->plays;
        record(looping ? QStringLiteral("play loop") : QStringLiteral("play once"));
    }
    void stop() override
    {
        m_state->playing = false;
        record(QStringLiteral("stop"));
    }
    void setVolume(int hundredthsOfDb) override
    {
        m_state->volume = hundredthsOfDb;
        record(QStringLiteral("volume %1").arg(hundredthsOfDb));
    }
    bool isPlaying() const override { return m_state->playing && m_state->looping; }

private:
    void record(const QString& what)
    {
        m_device.m_log << m_state->name + QStringLiteral(": ") + what;
    }

    RecordingSoundDevice& m_device;
    std::shared_ptr<RecordingSoundDevice::State> m_state;
};

std::unique_ptr<SoundBuffer> RecordingSoundDevice::createBuffer(const QString& wavFile)
{
    m_loads << wavFile;
    if (!ReadWaveFile(wavFile))
        return nullptr;
    auto state = std::make_shared<State>();
    state->name = QFileInfo(wavFile).completeBaseName();
    m_states.insert(state->name, state);
    return std::make_unique<RecordingBuffer>(*this, state);
}

const RecordingSoundDevice::State* RecordingSoundDevice::state(const QString& name) const
{
    const auto found = m_states.constFind(name);
    return found == m_states.constEnd() ? nullptr : found->get();
}
