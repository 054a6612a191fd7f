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
//
// Names may come from games, other people's code. A name that leaves the "sounds" folder (".."
// climbing out, an absolute path, a symbolic link leading out) gives a silent sound that is not
// kept; names that differ only in spelling the same path ("a", "./a", "x/../a") are one sound.
// A collection keeps at most kMostSounds sounds and loads at most kMostBytes of WAV files; names
// beyond either bound give a silent sound that is not kept. Refusals are logged under
// trellis.sound.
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

    static constexpr int kMostSounds = 256;
    static constexpr qint64 kMostBytes = 32 * 1024 * 1024;

    CSound& Item(const QString& name);
    int Count() const { return int(m_sounds.size()); }
    // The WAV bytes loaded so far.
    qint64 LoadedBytes() const { return m_bytes; }
    // True when the sound is kept already or its file exists inside the "sounds" folder.
    bool Exists(const QString& name) const;
    // Stops every sound and forgets them all, with their buffers.
    void Clear();

private:
    // The key of a name: its cleaned path in lower case; empty when the name leaves the folder.
    QString key(const QString& name) const;
    CSound& refused(const QString& name, const char* why);

    SoundDevice* m_device;
    QString m_path;
    bool m_soundOn = true;
    QHash<QString, std::shared_ptr<CSound>> m_sounds; // key: see key()
    qint64 m_bytes = 0;
    CSound m_silent{nullptr}; // what a refused name gets: does nothing
    int m_refusals = 0;
};
