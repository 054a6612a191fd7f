#pragma once

#include <QLoggingCategory>

// Diagnostics of the data store (database, catalogue scan). Users see errors through message
// boxes, never through the log.
Q_DECLARE_LOGGING_CATEGORY(lcData)
