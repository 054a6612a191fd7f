#pragma once

#include <QLoggingCategory>

// Diagnostics of a game runner's confinement: which layers the kernel gave and which are missing.
Q_DECLARE_LOGGING_CATEGORY(lcSandbox)
