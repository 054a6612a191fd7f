#pragma once

#include <QString>

class GameArea;
class QWidget;

// A game area made by a game plugin: one object seen as the widget placed in the host's game
// area and as its GameArea interface (sdk/include/trellis/game_area.h).
struct LoadedGameArea {
    QWidget* widget = nullptr;
    GameArea* area = nullptr;
};

// Error numbers of CreateGameArea: the plugin file is missing, or no game area could be made
// from it.
namespace GamePluginError {
inline constexpr int FileNotFound = 53;
inline constexpr int CannotCreate = 429;
} // namespace GamePluginError

inline constexpr int DefaultRegistrationTimeoutMs = 10000;

// Loads <folder>/<component>.so (the path found without regard to letter case), checks the
// plugin's metadata interface id before anything of it runs, runs its exported
// `extern "C" int DllRegisterServer()` (if it has one; 0 means success) on a short-lived thread,
// then creates className through the plugin's GameAreaFactory as a child of parent.
//
// The registration is awaited for at most registrationTimeoutMs in a local event loop: timers
// and painting go on meanwhile, user input waits until the loop ends. A registration that has
// not returned by then is left running on its detached thread, and the library stays loaded
// for good (no plugin library is ever unloaded, so loading a component again reuses it).
//
// Throws AppError (source "CreateGameArea") with a description naming the file on every
// failure: a missing file (GamePluginError::FileNotFound), a file that is not a plugin (with
// the loader's reason), a plugin of another interface version (both ids), a registration that
// failed or did not finish in time, a class the plugin does not know, or an object that is not
// a GameArea (GamePluginError::CannotCreate).
LoadedGameArea CreateGameArea(const QString& folder, const QString& component,
                              const QString& className, QWidget* parent,
                              int registrationTimeoutMs = DefaultRegistrationTimeoutMs);
