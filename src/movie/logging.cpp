/*
 * Defines the category; debug messages stay hidden unless enabled.
 */
#include "movie/logging.h"

Q_LOGGING_CATEGORY(lcMovie, "trellis.movie", QtInfoMsg)
