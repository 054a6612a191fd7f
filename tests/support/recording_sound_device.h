#pragma once

#include "sound/sound_device.h"

#include <QHash>
#include <QStringList>
#include <memory>

// A sound device that plays nothing and records what was asked of it. Buffers are made from
// real WAV files (a missing or unreadable file gives none, as on the real device). A sound
// played once counts as finished at once; a looping one plays until stopped.
class RecordingSoundDevice final : public SoundDevice {
public:
    // What one buffer was last told; kept after the buffer is gone.
    struct State {
        QString name; // the file's base name, as spelt on disk
        bool playing = false;
        bool looping = false;
        qint64 position = 0; // last position set
        int volume = 0;
        int plays = 0;
    };

    std::unique_ptr<SoundBuffer> createBuffer(const QString& wavFile) override;

    // Every call in order, e.g. "hum: position 0", "hum: play loop", "hum: stop",
    // "hum: volume -1000", "ding: play once".
    const QStringList& log() const { return m_log; }
    void clearLog() { m_log.clear(); }
    // Every file a buffer was asked for, readable or not.
    const QStringList& loadAttempts() const { return m_loads; }
    // The state of the buffer made from the file with that base name (case as on disk), or null.
    const State* state(const QString& name) const;

private:
    friend class RecordingBuffer;
    QStringList m_log;
    QStringList m_loads;
    QHash<QString, std::shared_ptr<State>> m_states;
};
