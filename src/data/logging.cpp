/*
 * Defines the data store's logging category, named trellis.data.
 */
#include "data/logging.h"

Q_LOGGING_CATEGORY(lcData, "trellis.data")
