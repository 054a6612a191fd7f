#pragma once

#include <QLoggingCategory>

// Diagnostics of the application core (settings, strings, start-up). Users see errors through
// message boxes, never through the log.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
