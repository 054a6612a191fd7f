// The replay driver of the normal build: runs every file of the given corpus folders (or the
// given files) once through the target's LLVMFuzzerTestOneInput, without libFuzzer and without
// clang. It is what the tests run, so that an input that once broke a reader keeps being tried.
//
// Besides crashes it catches the two faults a fuzzer's limits catch: an input may make no
// single allocation larger than kAllocationLimit (a header claiming a huge picture), and may
// take no longer than kSecondsPerInput.

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <errno.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The largest picture decoded (8192 x 8192 at 32 bits) takes 256 MiB; twice that is no
// legitimate single block.
constexpr size_t kAllocationLimit = size_t(512) << 20;
constexpr unsigned kSecondsPerInput = 20;

const char* volatile g_input = "(none)";

// Written without allocating: this runs inside malloc or a signal handler.
[[noreturn]] void failInput(const char* what, size_t bytes)
{
    char text[1024];
    const int length = std::snprintf(text, sizeof text, "replay: %s (%zu bytes) with input %s\n",
                                     what, bytes, g_input);
    if (length > 0) {
        const size_t count = std::min<size_t>(size_t(length), sizeof text - 1);
        if (write(STDERR_FILENO, text, count) < 0)
            _exit(2);
    }
    _exit(1);
}

void onAlarm(int)
{
    failInput("input took too long", 0);
}

// Names the input that crashed, then lets the signal end the process as it would have.
void onCrash(int signal)
{
    char text[1024];
    const int length =
        std::snprintf(text, sizeof text, "replay: signal %d with input %s\n", signal, g_input);
    if (length > 0 &&
        write(STDERR_FILENO, text, std::min<size_t>(size_t(length), sizeof text - 1)) < 0)
        _exit(2);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

// Allocation guard: every block of the process comes through these (libraries included), and
// glibc's own allocator does the work.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);

void* malloc(size_t size) noexcept
{
    if (size > kAllocationLimit)
        failInput("one allocation passed the limit", size);
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept
{
    if (size && count > kAllocationLimit / size)
        failInput("one allocation passed the limit", count * size);
    return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) noexcept
{
    if (size > kAllocationLimit)
        failInput("one allocation passed the limit", size);
    return __libc_realloc(block, size);
}

void* memalign(size_t alignment, size_t size) noexcept
{
    if (size > kAllocationLimit)
        failInput("one allocation passed the limit", size);
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept
{
    return memalign(alignment, size);
}

int posix_memalign(void** result, size_t alignment, size_t size) noexcept
{
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* block = memalign(alignment, size);
    if (!block)
        return ENOMEM;
    *result = block;
    return 0;
}
} // extern "C"

int main(int argc, char** argv)
{
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
        } else {
            inputs.push_back(path);
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "usage: %s <corpus folder or input>...\n", argv[0]);
        return 2;
    }
    std::sort(inputs.begin(), inputs.end());
    std::signal(SIGALRM, onAlarm);
    for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, onCrash);
    for (const auto& path : inputs) {
        std::ifstream file(path, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file),
                                      std::istreambuf_iterator<char>()};
        const std::string name = path.string();
        g_input = name.c_str();
        alarm(kSecondsPerInput);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        alarm(0);
    }
    g_input = "(none)";
    std::printf("replayed %zu inputs\n", inputs.size());
    return 0;
}
