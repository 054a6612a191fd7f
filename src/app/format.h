#pragma once

#include <QString>

// Whole seconds as minutes, ":" and two-digit seconds: 75 -> "1:15", 3600 -> "60:00".
QString FormatSeconds(int seconds);
