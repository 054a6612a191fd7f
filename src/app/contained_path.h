#pragma once

#include <QString>
#include <optional>

// Names that files from other people give (a game asking for a picture or a sound by name)
// must not lead out of the folder they are meant for.

// The path that name gives beneath root, letter case resolved (ResolvePath), or nothing when it
// leaves root: an absolute name, one that climbs out with "..", or one that reaches outside
// through a symbolic link. "\" counts as a separator. A name that does not exist is given when
// the part of it that exists stays beneath root (reading it then fails as for any missing file).
// Empty names, "." and names holding a NUL character give nothing, and so does a root that does
// not exist (its letter case is resolved too).
std::optional<QString> PathBeneath(const QString& root, const QString& name);

// True when path (absolute) lies beneath folder or is folder itself, both taken with symbolic
// links followed; a path that does not exist counts by its existing part.
bool IsBeneath(const QString& folder, const QString& path);
