#pragma once

#include <QLoggingCategory>

// Diagnostics of skins, pictures and skinned controls. Users see failures through message
// boxes, never through the log.
Q_DECLARE_LOGGING_CATEGORY(lcSkin)
