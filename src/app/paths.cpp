/*
 * Builds and repairs "/"-separated paths. JoinPath and FolderPath only edit strings; ResolvePath
 * looks at the file system to match letter case, and FileExists builds on it. ResolvePath walks
 * one component at a time, so each lookup lists just one folder.
 */
#include "app/paths.h"

#include <QDir>
#include <QFileInfo>

QString JoinPath(const QString& first, const QString& second)
{
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    QString left = first;
    // Trailing slashes go, but a lone "/" stays: JoinPath("a//", "b") gives "a/b", and
    // JoinPath("/", "/etc") gives "/etc" through the root case below.
    while (left.endsWith(QLatin1Char('/')) && left.size() > 1)
        left.chop(1);
    qsizetype start = 0;
    while (start < second.size() && second.at(start) == QLatin1Char('/'))
        ++start;
    if (left == QLatin1String("/"))
        return left + second.mid(start);
    return left + QLatin1Char('/') + second.mid(start);
}

QString JoinPath(const QString& first, const QString& second, const QString& third)
{
    return JoinPath(JoinPath(first, second), third);
}

QString FolderPath(const QString& folder)
{
    QString result = folder;
    // Runs of trailing slashes shrink to one, and an empty folder becomes "/".
    while (result.endsWith(QLatin1String("//")))
        result.chop(1);
    if (!result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    return result;
}

QString ResolvePath(const QString& path)
{
    // A path that exists as spelt comes back untouched, without listing any folder.
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const bool absolute = path.startsWith(QLatin1Char('/'));
    const bool trailingSlash = path.endsWith(QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    for (const QString& part : parts) {
        const QString exact = current.isEmpty() ? part : JoinPath(current, part);
        // ".", ".." and components that exist as spelt are kept; only a missing component costs a
        // folder listing.
        if (part == QLatin1String(".") || part == QLatin1String("..") || QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        const QDir dir(current.isEmpty() ? QStringLiteral(".") : current);
        QString found;
        const QStringList entries = dir.entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& entry : entries) {
            // The entries are sorted by name, so among several case variants the first in that
            // order wins.
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                found = entry;
                break;
            }
        }
        // One unmatched component gives back the original path, never a partly resolved one.
        if (found.isEmpty())
            return path;
        current = current.isEmpty() ? found : JoinPath(current, found);
    }
    return trailingSlash ? FolderPath(current) : current;
}

bool FileExists(const QString& path)
{
    // A blank or whitespace-only path is refused before any lookup.
    if (path.trimmed().isEmpty())
        return false;
    const QFileInfo info(ResolvePath(path));
    return info.exists() && !info.isDir();
}
