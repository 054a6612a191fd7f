#pragma once

#include <QLoggingCategory>

// Diagnostics of the movie player and its call channel: movies that do not load or are refused,
// calls that fail or do not read, pictures a movie may not show, a program busy too long.
// Users see failures through message boxes, never through the log.
Q_DECLARE_LOGGING_CATEGORY(lcMovie)
