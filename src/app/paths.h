#pragma once

#include <QString>

// Paths inside the program folder. Every path is built with "/" separators; a folder that
// callers extend by appending a name ends with "/".

// Joins parts with single "/" separators: JoinPath("/opt/t/", "skins", "Blue") ->
// "/opt/t/skins/Blue".
QString JoinPath(const QString& first, const QString& second);
QString JoinPath(const QString& first, const QString& second, const QString& third);

// The folder with exactly one trailing "/".
QString FolderPath(const QString& folder);

// Finds an existing file or folder whose name differs only in letter case. Each component that
// does not exist as spelt is looked up among its folder's entries without regard to case; the
// first existing spelling wins. Returns the path as given when nothing matches, so callers keep
// their "file missing" behaviour.
QString ResolvePath(const QString& path);

// True when the path exists and is not a folder (a missing path or a bad name gives false).
// Resolves letter case like ResolvePath.
bool FileExists(const QString& path);
