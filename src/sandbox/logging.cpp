/*
 * Defines the sandbox logging category, enabled from info messages upward by default.
 */
#include "sandbox/logging.h"

Q_LOGGING_CATEGORY(lcSandbox, "trellis.sandbox", QtInfoMsg)
