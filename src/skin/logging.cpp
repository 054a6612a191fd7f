/*
 * Defines lcSkin; by default only info-level messages and above are enabled.
 */
#include "skin/logging.h"

Q_LOGGING_CATEGORY(lcSkin, "trellis.skin", QtInfoMsg)
