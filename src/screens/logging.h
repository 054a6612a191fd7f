#pragma once

#include <QLoggingCategory>

// Diagnostics of the screens and dialogs. Users see failures through message
// boxes, never through the log.
Q_DECLARE_LOGGING_CATEGORY(lcScreens)
