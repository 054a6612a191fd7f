#include "app/contained_path.h"

#include "app/paths.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The path with symbolic links followed: of a path that does not exist, its deepest existing
// folder's real path with the rest appended. Empty when nothing of it exists.
QString RealPath(const QString& path)
{
    QString rest;
    QString current = QDir::cleanPath(path);
    while (!current.isEmpty()) {
        const QFileInfo info(current);
        if (info.exists()) {
            const QString real = info.canonicalFilePath();
            if (real.isEmpty())
                return {};
            return rest.isEmpty() ? real : JoinPath(real, rest);
        }
        // A dangling symbolic link has no real path: its target decides where it leads.
        if (info.isSymLink())
            return {};
        const int slash = int(current.lastIndexOf(QLatin1Char('/')));
        if (slash < 0)
            return {};
        const QString part = current.mid(slash + 1);
        rest = rest.isEmpty() ? part : JoinPath(part, rest);
        current = slash == 0 ? QStringLiteral("/") : current.left(slash);
    }
    return {};
}

} // namespace

bool IsBeneath(const QString& folder, const QString& path)
{
    const QString root = QFileInfo(ResolvePath(QDir::cleanPath(folder))).canonicalFilePath();
    const QString real = RealPath(path);
    if (root.isEmpty() || real.isEmpty())
        return false;
    if (root == QLatin1String("/"))
        return true;
    return real == root || real.startsWith(root + QLatin1Char('/'));
}

std::optional<QString> PathBeneath(const QString& root, const QString& name)
{
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.trimmed().isEmpty() || relative.contains(QChar(0)) ||
        QDir::isAbsolutePath(relative))
        return std::nullopt;
    const QString cleaned = QDir::cleanPath(relative);
    if (cleaned == QLatin1String(".") || cleaned == QLatin1String("..") ||
        cleaned.startsWith(QLatin1String("../")))
        return std::nullopt;
    const QString base = ResolvePath(QDir::cleanPath(root));
    const QString path = ResolvePath(JoinPath(base, cleaned));
    if (!IsBeneath(base, path))
        return std::nullopt;
    return path;
}
