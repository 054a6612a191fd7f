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

# trellis_expose_headers(<target> <path> <folder>): code that links target includes the headers
# of folder as "<path>/file.h", and sees no other folder of src/ through it. Each library gets an
# include root of its own holding one link to its folder, so a library reaches only the headers
# of the libraries it links: the build holds the layers that scripts/layer_check.py names.
function(trellis_expose_headers target path folder)
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${folder} ${root}/${path} SYMBOLIC)
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
endfunction()

# trellis_add_library(<name> SOURCES ... [DEPENDS ...] [PRIVATE_DEPENDS ...]): one static library
# per src/ subsystem. The target is called trellis_<name>; headers are included as
# "<name>/file.h". DEPENDS are what its headers include, so code that links it sees them too;
# PRIVATE_DEPENDS are used by its sources alone and stay out of sight of its users.
function(trellis_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
    add_library(trellis_${name} STATIC ${ARG_SOURCES})
    trellis_expose_headers(trellis_${name} ${name} ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(trellis_${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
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
