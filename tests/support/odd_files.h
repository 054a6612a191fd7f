#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <sys/stat.h>
#include <vector>

// Things that can stand where the program expects one of its files: a named pipe nobody writes
// (a read would wait for good), a link to /dev/zero (a read would never end), a folder, and a
// file larger than its kind may be (made sparse: it takes no room on the disk).
namespace oddfiles {

struct Kind {
    const char* name;
    // The reason the program gives, after "<file>: ".
    const char* reason;
};

inline const std::vector<Kind>& Kinds()
{
    static const std::vector<Kind> kinds = {
        {"fifo", "not a regular file"},
        {"dev_zero", "not a regular file"},
        {"folder", "not a regular file"},
        {"too_large", "larger than"},
    };
    return kinds;
}

// Puts the odd thing at path (replacing nothing: path must be free); tooLarge is the size of the
// too-large file. False when it could not be made.
inline bool Make(const Kind& kind, const QString& path, qint64 tooLarge)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString name = QString::fromLatin1(kind.name);
    if (name == QLatin1String("fifo"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
    if (name == QLatin1String("dev_zero"))
        return QFile::link(QStringLiteral("/dev/zero"), path);
    if (name == QLatin1String("folder"))
        return QDir().mkpath(path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(tooLarge);
}

} // namespace oddfiles
