# Helpers shared by every subsystem's CMakeLists.

# Warnings for our own code only.
# CI builds with TRELLIS_WERROR=ON: a warning stops the build there.
option(TRELLIS_WERROR "Treat compiler warnings as errors" OFF)
function(trellis_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(TRELLIS_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# trellis_add_library(<name> SOURCES ... [DEPENDS ...]): one static library per src/ subsystem.
# The target is called trellis_<name>; headers are included as "<name>/file.h".
function(trellis_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(trellis_${name} STATIC ${ARG_SOURCES})
    target_include_directories(trellis_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(trellis_${name} PUBLIC ${ARG_DEPENDS})
    set_target_properties(trellis_${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    trellis_warnings(trellis_${name})
endfunction()

# trellis_add_test(<name> SOURCES ... DEPENDS ... [LABEL <label>]): a GoogleTest program run by
# CTest. Unit and widget tests run on the offscreen platform; one label groups them (unit, widget,
# e2e). One only: gtest_discover_tests passes PROPERTIES on as a flat key/value list, where a
# second label would be read as a property name.
function(trellis_add_test name)
    cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} trellis_testsupport trellis_testmain GTest::gtest GTest::gmock)
    trellis_warnings(${name})
    # Games play in the game runner: tests that play one need it built.
    if(TARGET trellis-game-runner)
        add_dependencies(${name} trellis-game-runner)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        NO_PRETTY_VALUES TRUE
        PROPERTIES
            LABELS "${ARG_LABEL}"
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software")
endfunction()

# trellis_add_bench(<name> SOURCES ... DEPENDS ...): a Google Benchmark program, run on demand.
function(trellis_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} trellis_testsupport benchmark::benchmark)
    trellis_warnings(${name})
endfunction()
