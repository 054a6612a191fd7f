#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// PCM WAV files: RIFF "WAVE" with a "fmt " chunk (format 1, 8 or 16 bits, 1 or 2 channels) and a
// "data" chunk. Other chunks are skipped; a data chunk that claims more bytes than the file holds
// is cut to what is there.
struct WaveData {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    QByteArray pcm; // whole frames only

    int bytesPerFrame() const { return channels * bitsPerSample / 8; }
};

// Nothing for a missing, unreadable or malformed file, or one without any sample.
std::optional<WaveData> ParseWave(const QByteArray& bytes);
std::optional<WaveData> ReadWaveFile(const QString& path);

// Writes 16-bit mono PCM samples; false when the file cannot be written.
bool WriteWaveFile(const QString& path, const std::vector<qint16>& samples, int sampleRate);
