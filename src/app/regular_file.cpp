/*
 * Reads a file only when it is a regular file no larger than a bound, and never holds more than
 * the bound plus one byte of it. openRegular does the open and the checks for both public
 * functions; it hands back an open descriptor that the caller must close. A refusal carries an
 * errno (0 for refusals made here) and a message. Refusals other than a missing file are logged to
 * lcApp.
 */
#include "app/regular_file.h"

#include "app/logging.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The message is the path followed by the system's wording for the errno.
FileRefusal systemRefusal(const QString& path, int error)
{
    return {error,
            QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)))};
}

// Opens path for reading without waiting on a pipe, and keeps it open only when it is a regular
// file within the bound; -1 and refusal otherwise.
int openRegular(const QString& path, qint64 maxBytes, FileRefusal& refusal, qint64& size)
{
    // O_NONBLOCK keeps opening a FIFO that has no writer from blocking; O_CLOEXEC keeps the
    // descriptor out of child processes; O_NOCTTY keeps a terminal from becoming the controlling
    // one.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        // A socket cannot be opened at all; it is refused for what it is all the same.
        struct stat info {};
        // When the failed open is of something stat shows is not a regular file, that is reported
        // instead of the errno; error 0 means the refusal never counts as missing.
        if (error == ENXIO ||
            (::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode)))
            refusal = {0, QStringLiteral("%1: not a regular file").arg(path)};
        else
            refusal = systemRefusal(path, error);
        return -1;
    }
    struct stat info {};
    // The checks run on the opened descriptor, so they describe the very file that will be read.
    if (::fstat(fd, &info) != 0) {
        refusal = systemRefusal(path, errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        refusal = {0, QStringLiteral("%1: not a regular file").arg(path)};
        ::close(fd);
        return -1;
    }
    // A file exactly maxBytes long passes.
    if (info.st_size > maxBytes) {
        refusal = {0, QStringLiteral("%1: larger than %2 bytes").arg(path).arg(maxBytes)};
        ::close(fd);
        return -1;
    }
    size = info.st_size;
    return fd;
}

} // namespace

bool FileRefusal::missing() const
{
    // ENOTDIR counts as missing too: a path through a regular file, such as "a.txt/b", names
    // nothing.
    return error == ENOENT || error == ENOTDIR;
}

std::optional<FileRefusal> CheckRegularFile(const QString& path, qint64 maxBytes)
{
    FileRefusal refusal;
    qint64 size = 0;
    const int fd = openRegular(path, maxBytes, refusal, size);
    if (fd < 0) {
        // A missing file is reported to the caller but not logged.
        if (!refusal.missing())
            qCWarning(lcApp).noquote() << refusal.reason;
        return refusal;
    }
    ::close(fd);
    return std::nullopt;
}

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes,
                                          FileRefusal* refusal)
{
    FileRefusal why;
    qint64 size = 0;
    const int fd = openRegular(path, maxBytes, why, size);
    if (fd < 0) {
        if (!why.missing())
            qCWarning(lcApp).noquote() << why.reason;
        if (refusal)
            *refusal = why;
        return std::nullopt;
    }
    // The file may grow while it is read: never past the bound.
    QByteArray bytes;
    // The buffer starts at the size fstat gave, which may be 0.
    bytes.resize(qsizetype(size));
    qint64 done = 0;
    while (true) {
        if (done == bytes.size()) {
            if (bytes.size() >= maxBytes + 1)
                break;
            // The buffer grows in 64 KiB steps up to maxBytes + 1; reading that one extra byte is
            // how growth past the bound is detected. For example, with maxBytes 100 and a 100-byte
            // file, the buffer fills, grows to 101, and any further byte read gets the file
            // refused.
            bytes.resize(qsizetype(std::min<qint64>(maxBytes + 1, bytes.size() + 65536)));
        }
        const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        // A read interrupted by a signal is retried.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            why = systemRefusal(path, errno);
            ::close(fd);
            if (refusal)
                *refusal = why;
            return std::nullopt;
        }
        // End of file ends the loop. A file that shrank leaves part of the buffer unused, and that
        // part is cut off below.
        if (got == 0)
            break;
        done += got;
    }
    ::close(fd);
    // done goes past maxBytes only by the extra byte, which means the file grew beyond the bound
    // while it was read.
    if (done > maxBytes) {
        why = {0, QStringLiteral("%1: larger than %2 bytes").arg(path).arg(maxBytes)};
        qCWarning(lcApp).noquote() << why.reason;
        if (refusal)
            *refusal = why;
        return std::nullopt;
    }
    bytes.truncate(qsizetype(done));
    return bytes;
}
