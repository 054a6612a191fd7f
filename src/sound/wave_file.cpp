/*
 * Reads and writes PCM WAV data. ReadWaveFile reads a size-bounded regular file and passes its
 * bytes to ParseWave. ParseWave walks the RIFF chunks, takes the format fields from each "fmt "
 * chunk and the samples from the first "data" chunk, checks their ranges and trims the samples to
 * whole frames. WriteWaveFile builds a 44-byte header for 16-bit mono and goes through QSaveFile,
 * so the target changes only on a successful commit.
 */
#include "sound/wave_file.h"

#include "app/regular_file.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

namespace {

quint32 ReadU32(const char* p)
{
    return qFromLittleEndian<quint32>(p);
}

quint16 ReadU16(const char* p)
{
    return qFromLittleEndian<quint16>(p);
}

// Largest file read as a sound; short effects are far smaller.
constexpr qint64 kMaxFileSize = FileBound::Sound;

} // namespace

std::optional<WaveData> ParseWave(const QByteArray& bytes)
{
    // The RIFF size field at offset 4 is not checked; only the two tags are.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    WaveData wave;
    bool haveFormat = false;
    bool haveData = false;
    qsizetype pos = 12;
    // A chunk needs a full 8-byte header; fewer trailing bytes end the walk.
    while (pos + 8 <= bytes.size()) {
        const char* header = bytes.constData() + pos;
        const QByteArray id(header, 4);
        const qint64 size = ReadU32(header + 4);
        const qsizetype body = pos + 8;
        // The chunk is clamped to what is left. A data chunk claiming 1000 bytes with 600
        // remaining yields 600.
        const qsizetype available = std::min<qint64>(size, bytes.size() - body);
        if (id == "fmt ") {
            // The 16 bytes hold the format tag, channels, rate, byte rate, block align and bits.
            // Byte rate and block align are skipped, so frame size comes only from channels and
            // bits.
            if (available < 16)
                return std::nullopt;
            const char* f = bytes.constData() + body;
            if (ReadU16(f) != 1) // PCM only
                return std::nullopt;
            wave.channels = ReadU16(f + 2);
            wave.sampleRate = int(ReadU32(f + 4));
            wave.bitsPerSample = ReadU16(f + 14);
            haveFormat = true;
        } else if (id == "data" && !haveData) {
            wave.pcm = bytes.mid(body, available);
            haveData = true;
        }
        // Chunks are padded to an even size.
        pos = body + size + (size & 1);
    }
    if (!haveFormat || !haveData)
        return std::nullopt;
    if (wave.channels < 1 || wave.channels > 2 ||
        (wave.bitsPerSample != 8 && wave.bitsPerSample != 16) || wave.sampleRate < 1000 ||
        wave.sampleRate > 192000)
        return std::nullopt;
    // The checks above guarantee a non-zero frame size. A 16-bit stereo frame is 4 bytes, so 10
    // bytes become 8.
    wave.pcm.truncate(wave.pcm.size() - wave.pcm.size() % wave.bytesPerFrame());
    if (wave.pcm.isEmpty())
        return std::nullopt;
    return wave;
}

std::optional<WaveData> ReadWaveFile(const QString& path)
{
    const std::optional<QByteArray> bytes = ReadRegularFile(path, kMaxFileSize);
    if (!bytes)
        return std::nullopt;
    return ParseWave(*bytes);
}

bool WriteWaveFile(const QString& path, const std::vector<qint16>& samples, int sampleRate)
{
    const quint32 dataSize = quint32(samples.size() * 2);
    QByteArray out;
    out.reserve(44 + qsizetype(dataSize));
    auto u32 = [&out](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto u16 = [&out](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    out.append("RIFF");
    // The RIFF size excludes the first 8 bytes, hence 44 - 8 = 36 plus the data.
    u32(36 + dataSize);
    out.append("WAVEfmt ");
    u32(16);
    u16(1);                       // PCM
    u16(1);                       // mono
    u32(quint32(sampleRate));     // samples per second
    u32(quint32(sampleRate) * 2); // bytes per second
    u16(2);                       // block align
    u16(16);                      // bits per sample
    out.append("data");
    u32(dataSize);
    for (qint16 s : samples)
        u16(quint16(s));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(out);
    return file.commit();
}
