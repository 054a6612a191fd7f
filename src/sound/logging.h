#pragma once

#include <QLoggingCategory>

// Diagnostics of the sound output (device, buffers). Users are told only about a missing device.
Q_DECLARE_LOGGING_CATEGORY(lcSound)
