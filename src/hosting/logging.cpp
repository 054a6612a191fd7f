#include "hosting/logging.h"

Q_LOGGING_CATEGORY(lcHosting, "trellis.hosting", QtInfoMsg)
