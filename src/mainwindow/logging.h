#pragma once

#include <QLoggingCategory>

// Diagnostics of start-up, shutdown and the main window. Users see failures through message
// boxes, never through the log.
Q_DECLARE_LOGGING_CATEGORY(lcMainWindow)
