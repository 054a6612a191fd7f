#pragma once

#include <QString>
#include <memory>

// One loaded sound's output: its PCM data and a play position. Playing starts at the current
// position; stop() keeps the position so that a later play() goes on from there.
class SoundBuffer {
public:
    virtual ~SoundBuffer() = default;

    virtual void setPlayPosition(qint64 byteOffset) = 0;
    // Plays from the current position, once to the end or looping around the end.
    virtual void play(bool looping) = 0;
    virtual void stop() = 0;
    // Attenuation in hundredths of a decibel: 0 full volume, -1000 10 dB quieter, -10000 silent.
    virtual void setVolume(int hundredthsOfDb) = 0;
    virtual bool isPlaying() const = 0;
};

// The program's sound output. Absent (a null pointer) when no output could be opened; every
// sound operation then does nothing.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    // A buffer holding the PCM data of a WAV file; null when the file is missing or unreadable.
    virtual std::unique_ptr<SoundBuffer> createBuffer(const QString& wavFile) = 0;
};

// The linear gain of an attenuation in hundredths of a decibel: 10^(v/2000), and 0 at -10000
// or below. Positive values are treated as full volume.
double GainForVolume(int hundredthsOfDb);
