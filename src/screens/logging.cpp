#include "screens/logging.h"

Q_LOGGING_CATEGORY(lcScreens, "trellis.screens", QtInfoMsg)
