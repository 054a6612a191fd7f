#pragma once

#include <QtGlobal>

// The controls are one shared library used by the program and by every game plugin, so that a
// control made by the host and one made by a game are the same class. Its classes are exported;
// everything else stays inside the library.
#if defined(TRELLIS_CONTROLS_LIBRARY)
#define TRELLIS_CONTROLS_EXPORT Q_DECL_EXPORT
#else
#define TRELLIS_CONTROLS_EXPORT Q_DECL_IMPORT
#endif
