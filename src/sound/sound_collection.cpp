/*
 * Loads sound effects on demand and keeps them under a lower-case cleaned key. colSound::Item
 * returns the kept CSound. Otherwise it checks the path, the count and the byte bound, then
 * creates one. Refused names all get the shared m_silent, which does nothing. Each CSound
 * remembers its last play mode, so the sound switch can mute every sound and later resume the
 * looping ones.
 */
#include "sound/sound_collection.h"

#include "app/contained_path.h"
#include "app/paths.h"
#include "sound/logging.h"
#include "sound/sound_device.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Refusals logged per collection until it is cleared.
constexpr int kLoggedRefusals = 20;
const QString kSounds = QStringLiteral("sounds");
} // namespace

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
    // Recorded before the mute check, so a looping sound started while muted begins playing when
    // unmuted.
    m_lastPlayMode = flags;
    if (m_mute)
        return;
    // Rewinding makes every Play start from the beginning, unlike the resume done on unmute.
    m_buffer->setPlayPosition(0);
    m_buffer->play(flags == kLooping);
}

void CSound::Halt()
{
    if (!usable())
        return;
    // Forgetting the mode keeps a later unmute from restarting this sound.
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

QString colSound::key(const QString& name) const
{
    QString cleaned = name;
    cleaned.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (cleaned.trimmed().isEmpty() || cleaned.contains(QChar(0)) || QDir::isAbsolutePath(cleaned))
        return {};
    cleaned = QDir::cleanPath(cleaned);
    // Backslashes were turned into slashes first, so "..\x" is refused like "../x". For example
    // "x/../A" cleans to "A" and keys as "a", while "a/../../b" cleans to "../b" and gets the
    // empty key.
    if (cleaned == QLatin1String(".") || cleaned == QLatin1String("..") ||
        cleaned.startsWith(QLatin1String("../")))
        return {};
    return cleaned.toLower();
}

CSound& colSound::refused(const QString& name, const char* why)
{
    // Every refusal is counted, but only the first 20 are logged until Clear resets the count.
    if (++m_refusals <= kLoggedRefusals)
        qCWarning(lcSound).noquote() << "The sound" << name << "is refused:" << why;
    return m_silent;
}

bool colSound::Exists(const QString& name) const
{
    const QString k = key(name);
    if (k.isEmpty())
        return false;
    // A sound kept silent because its file was missing also counts as existing.
    if (m_sounds.contains(k))
        return true;
    const std::optional<QString> file =
        PathBeneath(m_path + kSounds, name + QStringLiteral(".wav"));
    return file && QFileInfo(*file).isFile();
}

CSound& colSound::Item(const QString& name)
{
    const QString k = key(name);
    if (k.isEmpty())
        return refused(name, "it names a file outside the sounds folder");
    if (const auto found = m_sounds.constFind(k); found != m_sounds.constEnd())
        return **found;
    if (m_sounds.size() >= kMostSounds)
        return refused(name, "the collection holds as many sounds as it may");
    const std::optional<QString> file =
        PathBeneath(m_path + kSounds, name + QStringLiteral(".wav"));
    // A path that PathBeneath rejects is refused only while the sounds folder exists. Without that
    // folder the name falls through and is kept as a missing, silent sound.
    if (!file && QFileInfo(ResolvePath(m_path + kSounds)).isDir())
        return refused(name, "it leads outside the sounds folder");
    // Without a "sounds" folder every sound is missing: silent, and kept as such.
    const QFileInfo info(file.value_or(QString()));
    const qint64 bytes = info.isFile() ? info.size() : 0;
    // The file's size on disk is what counts. With 30 MiB loaded, a 3 MiB file is refused because
    // 33 MiB exceeds kMostBytes.
    if (m_bytes + bytes > kMostBytes)
        return refused(name, "the collection has loaded as many bytes of sound as it may");
    auto sound = std::make_shared<CSound>(m_device);
    sound->LoadWave(file.value_or(JoinPath(m_path + kSounds, name + QStringLiteral(".wav"))));
    // Only a made buffer adds bytes, so missing or unreadable files cost nothing against the
    // bound.
    if (sound->HasBuffer())
        m_bytes += bytes;
    sound->SetMute(!m_soundOn);
    // The CSound sits on the heap behind a shared_ptr, so the returned reference survives the hash
    // growing until Clear drops it.
    m_sounds.insert(k, sound);
    return *sound;
}

void colSound::Clear()
{
    for (const auto& sound : std::as_const(m_sounds))
        sound->Halt();
    m_sounds.clear();
    m_bytes = 0;
    m_refusals = 0;
}
