#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Files the program reads from game, skin and language folders: each must be a regular file of
// a bounded size. A named pipe, a device, a socket or a folder in a file's place is refused
// without waiting on it (a pipe nobody writes would stop the program for good, a device such as
// /dev/zero never ends) and so is a file larger than its kind needs.

// Size bounds for the kinds of file the program reads.
namespace FileBound {
inline constexpr qint64 Ini = 4 * 1024 * 1024;
inline constexpr qint64 Picture = 256 * 1024 * 1024;
inline constexpr qint64 Sound = 64 * 1024 * 1024;
inline constexpr qint64 Library = 256 * 1024 * 1024;
inline constexpr qint64 Movie = 16 * 1024 * 1024;
} // namespace FileBound

// Why a file cannot be read, in words for a report: "<file>: not a regular file", "<file>:
// larger than N bytes", or the system's reason ("<file>: No such file or directory").
struct FileRefusal {
    int error = 0; // the system's error number; 0 when the file is refused for what it is
    QString reason;
    bool missing() const;
};

// Checks path (links followed) without blocking: a regular file of at most maxBytes. Nothing
// when it is one.
std::optional<FileRefusal> CheckRegularFile(const QString& path, qint64 maxBytes);

// Reads the whole of path when it is a regular file of at most maxBytes; refusal tells why not.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes,
                                          FileRefusal* refusal = nullptr);
