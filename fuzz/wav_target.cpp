// Sound effects: the input is a WAV file. What the parser gives back must be whole frames of a
// format the sound output takes, and no more bytes than the file holds.

#include "fuzz_support.h"
#include "sound/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<WaveData> wave = ParseWave(bytes);
    if (!wave)
        return 0;
    if (wave->bytesPerFrame() <= 0 || wave->pcm.isEmpty() ||
        wave->pcm.size() % wave->bytesPerFrame() != 0)
        fuzz::Fail("samples that are not whole frames");
    if (wave->pcm.size() > bytes.size())
        fuzz::Fail("more sample bytes than the file holds");
    return 0;
}
