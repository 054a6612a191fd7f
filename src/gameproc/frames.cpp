/*
 * Sets up and maps the two-slot frame memory. create() makes the host's memfd, sizes it and seals
 * its size, then maps it read-only. attach() checks the size of a received fd and maps it
 * writable. canvas() and view() wrap a slot's bytes in a QImage without copying, with rows of
 * width times four bytes, after the bounds that fits() checks.
 */
#include "gameproc/frames.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gameproc {

namespace {
// Two slots of 2048 x 2048 x 4 bytes: 16 MiB each, 32 MiB in all.
constexpr qsizetype kFileBytes = SharedFrames::kSlotBytes * SharedFrames::kSlots;

QString SystemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(strerror(errno)));
}
} // namespace

SharedFrames::SharedFrames(int fd, uchar* map, bool writable)
    : m_fd(fd), m_map(map), m_writable(writable)
{}

SharedFrames::~SharedFrames()
{
    if (m_map)
        ::munmap(m_map, size_t(kFileBytes));
    if (m_fd >= 0)
        ::close(m_fd);
}

std::unique_ptr<SharedFrames> SharedFrames::create(QString* error)
{
    // MFD_CLOEXEC closes this fd across exec unless that flag is cleared on it.
    const int fd = ::memfd_create("trellis-frames", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0) {
        *error = SystemError("memfd_create");
        return nullptr;
    }
    // Sealing shrink and grow fixes the size, and F_SEAL_SEAL stops the seals from being removed,
    // so neither mapping can reach past the file's end.
    if (::ftruncate(fd, off_t(kFileBytes)) != 0 ||
        ::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0) {
        *error = SystemError("sizing the frame memory");
        ::close(fd);
        return nullptr;
    }
    void* map = ::mmap(nullptr, size_t(kFileBytes), PROT_READ, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) {
        *error = SystemError("mmap");
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<SharedFrames>(new SharedFrames(fd, static_cast<uchar*>(map), false));
}

std::unique_ptr<SharedFrames> SharedFrames::attach(int fd, QString* error)
{
    struct stat info {};
    // A larger file is accepted; only the first kFileBytes are mapped.
    if (::fstat(fd, &info) != 0 || info.st_size < off_t(kFileBytes)) {
        *error = QStringLiteral("the frame memory is missing or too small");
        return nullptr;
    }
    void* map = ::mmap(nullptr, size_t(kFileBytes), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) {
        *error = SystemError("mmap");
        return nullptr;
    }
    return std::unique_ptr<SharedFrames>(new SharedFrames(fd, static_cast<uchar*>(map), true));
}

QImage SharedFrames::canvas(int slot, const QSize& size)
{
    // Gives a null image on the read-only host mapping, or for any slot or size outside the
    // bounds.
    if (!m_writable || slot < 0 || slot >= kSlots || size.width() <= 0 || size.height() <= 0 ||
        size.width() > kMaxWidth || size.height() > kMaxHeight)
        return {};
    // Slot 1 starts kSlotBytes in. A 640 x 480 frame uses its first 1,228,800 bytes, in rows of
    // 2560 bytes.
    return QImage(m_map + slot * kSlotBytes, size.width(), size.height(), size.width() * 4,
                  QImage::Format_ARGB32_Premultiplied);
}

bool SharedFrames::fits(int slot, const QSize& size, const QRect& dirty)
{
    // The dirty rectangle must be valid and lie inside the frame; for example, a 100 x 100
    // rectangle at (950, 0) does not fit a frame 1000 wide.
    return slot >= 0 && slot < kSlots && size.width() > 0 && size.height() > 0 &&
           size.width() <= kMaxWidth && size.height() <= kMaxHeight && dirty.isValid() &&
           QRect(QPoint(0, 0), size).contains(dirty);
}

QImage SharedFrames::view(int slot, const QSize& size) const
{
    // The whole frame stands in as the dirty rectangle, so only the slot and size are checked.
    if (!fits(slot, size, QRect(QPoint(0, 0), size)))
        return {};
    // The const constructor keeps the image read-only: it never writes to the mapping.
    const uchar* base = m_map + slot * kSlotBytes;
    return QImage(base, size.width(), size.height(), size.width() * 4,
                  QImage::Format_ARGB32_Premultiplied);
}

} // namespace gameproc
