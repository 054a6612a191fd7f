#pragma once

#include <QHash>
#include <QString>
#include <memory>

class SoundBuffer;
class SoundDevice;

// One named sound effect. Without a device or without a buffer (its file was missing or
// unreadable) every operation does nothing.
class CSound {
public:
    // Last play mode values.
    static constexpr int kNotPlaying = -1;
    static constexpr int kOnce = 0;
    static constexpr int kLooping = 1;

    explicit CSound(SoundDevice* device);
    ~CSound();
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    // Loads the WAV file into a new buffer; a file that cannot be read leaves no buffer.
    void LoadWave(const QString& file);
    // Flags 0 plays once from the start, 1 loops from the start. Remembered even while muted.
    void Play(int flags);
    void Halt();
    // Muting stops the sound; unmuting restarts a looping sound where it stopped. Not stored
    // when there is no device or buffer.
    void SetMute(bool mute);
    bool Mute() const { return m_mute; }
    void SetVolume(int hundredthsOfDb);

    int LastPlayMode() const { return m_lastPlayMode; }
    bool HasBuffer() const { return m_buffer != nullptr; }
    bool IsPlaying() const;

private:
    bool usable() const { return m_device && m_buffer; }

    SoundDevice* m_device;
    std::unique_ptr<SoundBuffer> m_buffer;
    bool m_mute = false;
    int m_lastPlayMode = kNotPlaying;
};

// The sounds of one "sounds" folder, loaded on first use and kept. Names match without regard
// to letter case; the file of name n is path + "sounds/" + n + ".wav", found without regard to
// case. A sound whose file is missing stays in the collection, silent, and is not tried again.
class colSound {
public:
    // device may be null: then every sound is silent.
    explicit colSound(SoundDevice* device);
    ~colSound();
    colSound(const colSound&) = delete;
    colSound& operator=(const colSound&) = delete;

    // The folder holding the "sounds" folder; kept with one trailing "/".
    void setPath(const QString& folder);
    const QString& path() const { return m_path; }

    // The sound switch: every loaded sound is muted while it is off.
    void setSoundOn(bool on);
    bool soundOn() const { return m_soundOn; }

    CSound& Item(const QString& name);
    int Count() const { return int(m_sounds.size()); }

private:
    SoundDevice* m_device;
    QString m_path;
    bool m_soundOn = true;
    QHash<QString, std::shared_ptr<CSound>> m_sounds; // key: the name in lower case
};
