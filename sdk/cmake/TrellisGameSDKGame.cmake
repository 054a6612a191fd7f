# trellis_add_game(<target> SOURCES <file>... [COMPONENT <name>] [OUTPUT_DIRECTORY <folder>]
#                  [LIBRARIES <library>...])
#
# Builds the game plugin <name>.so (no "lib" prefix; <name> is the component named in the
# game's GameSettings.ini and defaults to <target>) as a Qt plugin module with AUTOMOC, linked
# to Qt6::Widgets, the SDK interfaces and the shared controls library the program loads.
# OUTPUT_DIRECTORY puts the file straight into a game folder.
function(trellis_add_game target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "COMPONENT;OUTPUT_DIRECTORY" "SOURCES;LIBRARIES")
    if(NOT ARG_SOURCES)
        message(FATAL_ERROR "trellis_add_game(${target}): SOURCES is required")
    endif()
    if(NOT ARG_COMPONENT)
        set(ARG_COMPONENT ${target})
    endif()
    add_library(${target} MODULE ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE Trellis::sdk Trellis::controls Qt6::Widgets
                                            ${ARG_LIBRARIES})
    set_target_properties(${target} PROPERTIES
        PREFIX ""
        SUFFIX ".so"
        OUTPUT_NAME ${ARG_COMPONENT}
        AUTOMOC ON)
    if(ARG_OUTPUT_DIRECTORY)
        set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY})
    endif()
endfunction()
