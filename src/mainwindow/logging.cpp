#include "mainwindow/logging.h"

Q_LOGGING_CATEGORY(lcMainWindow, "trellis.mainwindow", QtInfoMsg)
