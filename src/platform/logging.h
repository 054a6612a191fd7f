#pragma once

#include <QLoggingCategory>

// Diagnostics of the platform layer (single running copy, help viewer, game plugins). Users see
// problems in the windows concerned, never through the log.
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
