#pragma once

#include "sound/sound_device.h"

#include <QAudioDevice>

// Sound output through Qt Multimedia. Each buffer plays through its own QAudioSink fed from
// memory, which (unlike QSoundEffect) lets a stopped looping sound go on from where it stopped.
class QtSoundDevice final : public SoundDevice {
public:
    explicit QtSoundDevice(QAudioDevice output);

    std::unique_ptr<SoundBuffer> createBuffer(const QString& wavFile) override;

private:
    QAudioDevice m_output;
};
