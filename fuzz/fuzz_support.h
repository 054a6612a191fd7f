#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

// What the fuzz targets share. Each target is one LLVMFuzzerTestOneInput calling a real reader
// of outside data; it is linked with libFuzzer in the clang fuzz build (scripts/fuzz.sh) and
// with replay_main.cpp in the normal build, which runs its corpus as a test.
namespace fuzz {

// A folder for the target's files (in /dev/shm when there is one), made on first use and
// removed when the process ends. Its path never ends with "/".
const QString& ScratchFolder();

// Writes the bytes to path, replacing what was there.
void WriteFile(const QString& path, const uint8_t* data, size_t size);
void WriteFile(const QString& path, const QByteArray& bytes);

// The application object, on the offscreen platform, made on first use: pictures and widgets
// need one.
void EnsureApplication();

// Reports a broken promise of the code under test and aborts, so that the fuzzer keeps the
// input as a crash.
[[noreturn]] void Fail(const char* what);

} // namespace fuzz
