#pragma once

#include <QLoggingCategory>

// Diagnostics of game hosting: movies that do not load, calls that fail, requests that do not
// read. Users see failures through message boxes, never through the log.
Q_DECLARE_LOGGING_CATEGORY(lcHosting)
