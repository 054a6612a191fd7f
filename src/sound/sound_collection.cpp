#include "sound/sound_collection.h"

#include "app/paths.h"
#include "sound/sound_device.h"

CSound::CSound(SoundDevice* device) : m_device(device) {}

CSound::~CSound() = default;

void CSound::LoadWave(const QString& file)
{
    if (!m_device)
        return;
    m_buffer = m_device->createBuffer(file);
}

void CSound::Play(int flags)
{
    if (!usable())
        return;
    m_lastPlayMode = flags;
    if (m_mute)
        return;
    m_buffer->setPlayPosition(0);
    m_buffer->play(flags == kLooping);
}

void CSound::Halt()
{
    if (!usable())
        return;
    m_lastPlayMode = kNotPlaying;
    m_buffer->stop();
}

void CSound::SetMute(bool mute)
{
    if (!usable())
        return;
    if (mute)
        m_buffer->stop();
    else if (m_lastPlayMode == kLooping)
        m_buffer->play(true); // goes on from where muting stopped it
    m_mute = mute;
}

void CSound::SetVolume(int hundredthsOfDb)
{
    if (usable())
        m_buffer->setVolume(hundredthsOfDb);
}

bool CSound::IsPlaying() const
{
    return usable() && m_buffer->isPlaying();
}

colSound::colSound(SoundDevice* device) : m_device(device) {}

colSound::~colSound() = default;

void colSound::setPath(const QString& folder)
{
    m_path = FolderPath(folder);
}

void colSound::setSoundOn(bool on)
{
    m_soundOn = on;
    for (const auto& sound : std::as_const(m_sounds))
        sound->SetMute(!on);
}

CSound& colSound::Item(const QString& name)
{
    const QString key = name.toLower();
    if (const auto found = m_sounds.constFind(key); found != m_sounds.constEnd())
        return **found;
    auto sound = std::make_shared<CSound>(m_device);
    sound->LoadWave(
        ResolvePath(m_path + QStringLiteral("sounds/") + name + QStringLiteral(".wav")));
    sound->SetMute(!m_soundOn);
    m_sounds.insert(key, sound);
    return *sound;
}
