# TrellisGameSDK: builds a game plugin for the program.
#
#   find_package(TrellisGameSDK REQUIRED)
#   trellis_add_game(<component> SOURCES game.cpp)
#
# Targets: Trellis::sdk (the game-area and framework interfaces, <trellis/game_area.h>,
# <trellis/framework.h>, and the header-only helper <trellis/plugin_game_base.h>) and
# Trellis::controls (the shared controls library,
# <trellis/controls/zor_button.h> and the others).
include(CMakeFindDependencyMacro)
find_dependency(Qt6 6.4 COMPONENTS Core Gui Widgets)
include("${CMAKE_CURRENT_LIST_DIR}/TrellisGameSDKTargets.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/TrellisGameSDKGame.cmake")
