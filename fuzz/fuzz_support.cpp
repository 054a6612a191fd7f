#include "fuzz_support.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzz {

const QString& ScratchFolder()
{
    static const auto folder = [] {
        // In memory when the system offers it: the readers write their files through
        // QSaveFile, which syncs each write to the disk.
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        auto dir =
            shm.isDir() && shm.isWritable()
                ? std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/trellis-fuzz-XXXXXX"))
                : std::make_unique<QTemporaryDir>();
        if (!dir->isValid())
            Fail("no temporary folder");
        return dir;
    }();
    static const QString path = folder->path();
    return path;
}

void WriteFile(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Fail("cannot write a scratch file");
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    WriteFile(path, reinterpret_cast<const uint8_t*>(bytes.constData()),
              static_cast<size_t>(bytes.size()));
}

void EnsureApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Diagnostics of the code under test would bury the fuzzer's own output.
    qputenv("QT_LOGGING_RULES", "*.debug=false;trellis.*.warning=false");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv); // kept for the life of the process
}

void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz target: %s\n", what);
    std::abort();
}

} // namespace fuzz
