#pragma once

#include <QLoggingCategory>

// Diagnostics of the game checker: each step it takes with the game. What is wrong with the
// game is printed as the checker's report, never only logged.
Q_DECLARE_LOGGING_CATEGORY(lcGameCheck)
