/*
 * Defines the game checker's diagnostic category for logging rules.
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcGameCheck, "trellis.gamecheck")
