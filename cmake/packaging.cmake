# Installing the program and its Debian package.
#
# cmake --install <build> --prefix <p> lays out:
#   <p>/lib/trellis/                    the staged program folder (executable, controls library,
#                                       languages, skins, sounds, help, games), with the marker
#                                       file "installed" and clean defaults of Settings.ini and
#                                       Trellis.db that each user's data folder starts from
#   <p>/bin/trellis                     a symbolic link to the program
#   <p>/share/applications/trellis.desktop and <p>/share/icons/hicolor/<n>x<n>/apps/trellis.png
#   <p>/share/man/man6/trellis.6.gz      the manual page
#   <p>/share/doc/trellis/               copyright and changelog.gz (from packaging/)
# The program's own files form the component "program"; the game SDK (sdk/) installs beside them
# as before. The package (scripts/package.sh) holds the component "program" under /usr, with the
# launcher in /usr/games and the debug information split off into trellis-dbgsym.

include(GNUInstallDirs)
set(TRELLIS_INSTALL_PROGRAM_DIR lib/trellis)
set(installDefaults ${CMAKE_BINARY_DIR}/install-defaults)
file(MAKE_DIRECTORY ${installDefaults})

# Everything the program folder is made of, for a build that only needs the program (the
# package script): every target of src/, content/ and games/ that a full build makes.
function(trellis_collect_targets directory out)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    set(found)
    foreach(target IN LISTS targets)
        get_target_property(excluded ${target} EXCLUDE_FROM_ALL)
        get_target_property(type ${target} TYPE)
        if(NOT excluded AND NOT type STREQUAL "INTERFACE_LIBRARY")
            list(APPEND found ${target})
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        trellis_collect_targets(${subdirectory} more)
        list(APPEND found ${more})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()
set(programTargets)
foreach(part src content games)
    trellis_collect_targets(${PROJECT_SOURCE_DIR}/${part} targets)
    list(APPEND programTargets ${targets})
endforeach()
add_custom_target(trellis_program)
add_dependencies(trellis_program ${programTargets} trellis_install_defaults)

# The defaults a user's data folder starts from: the settings as the sources give them and an
# empty database (the staged ones belong to runs of the build's own program).
add_custom_command(
    OUTPUT ${installDefaults}/Trellis.db
    COMMAND ${CMAKE_COMMAND} -E rm -f ${installDefaults}/Trellis.db
    COMMAND trellis_make_database ${installDefaults}/Trellis.db
    DEPENDS trellis_make_database
    COMMENT "Creating the empty database of an installation"
    VERBATIM)
add_custom_target(trellis_install_defaults ALL DEPENDS ${installDefaults}/Trellis.db)
file(WRITE ${installDefaults}/installed
     "This program folder was installed: each user's Settings.ini, Trellis.db and game settings\n"
     "live in the user's data folder ($XDG_DATA_HOME/Trellis, else ~/.local/share/Trellis).\n")
configure_file(${PROJECT_SOURCE_DIR}/content/icon/trellis.desktop.in
               ${installDefaults}/${TRELLIS_APP_ID}.desktop @ONLY)

# Libraries are loaded, never run: the controls library and the game plugins lose the execute
# bits the linker gave them.
install(DIRECTORY ${TRELLIS_STAGE_DIR}/ DESTINATION ${TRELLIS_INSTALL_PROGRAM_DIR}
    COMPONENT program USE_SOURCE_PERMISSIONS
    PATTERN "Settings.ini" EXCLUDE
    PATTERN "Trellis.db*" EXCLUDE
    PATTERN "installed" EXCLUDE
    PATTERN "*.so" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${PROJECT_SOURCE_DIR}/content/settings/Settings.ini ${installDefaults}/Trellis.db
              ${installDefaults}/installed
    DESTINATION ${TRELLIS_INSTALL_PROGRAM_DIR} COMPONENT program)

# The game plugins were linked with the build folder's controls library in their run path; the
# installed ones find it in the program folder above their game folder.
set(PROGRAM_DIR ${TRELLIS_INSTALL_PROGRAM_DIR})
string(CONFIGURE [[
    set(programDir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@PROGRAM_DIR@")
    file(GLOB plugins "${programDir}/*/*.so")
    foreach(plugin IN LISTS plugins)
        file(READ_ELF "${plugin}" RUNPATH runpath RPATH rpath CAPTURE_ERROR error)
        set(old "${runpath}${rpath}")
        if(NOT error AND old AND NOT old STREQUAL "$ORIGIN/..")
            file(RPATH_CHANGE FILE "${plugin}" OLD_RPATH "${old}" NEW_RPATH "$ORIGIN/..")
        endif()
    endforeach()
    file(MAKE_DIRECTORY "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin")
    file(CREATE_LINK "../@PROGRAM_DIR@/trellis" "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/trellis"
         SYMBOLIC)
]] installCode @ONLY)
install(CODE "${installCode}" COMPONENT program)

install(FILES ${installDefaults}/${TRELLIS_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT program)
install(DIRECTORY ${TRELLIS_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
    COMPONENT program)

# The manual page and the package's changelog, compressed as Debian wants them (best
# compression, no name or time stamp in the header, so that the files are reproducible), and the
# copyright file as it is.
set(packagingDir ${PROJECT_SOURCE_DIR}/packaging)
file(STRINGS ${packagingDir}/changelog changelogHead LIMIT_COUNT 1)
if(NOT changelogHead MATCHES "^trellis \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog starts with \"${changelogHead}\"; its newest entry "
                        "must be the project's version ${PROJECT_VERSION}")
endif()
find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressedDocs)
foreach(doc trellis.6 changelog)
    add_custom_command(
        OUTPUT ${installDefaults}/${doc}.gz
        COMMAND ${GZIP_PROGRAM} -9n -c ${packagingDir}/${doc} > ${installDefaults}/${doc}.gz
        DEPENDS ${packagingDir}/${doc}
        COMMENT "Compressing packaging/${doc}")
    list(APPEND compressedDocs ${installDefaults}/${doc}.gz)
endforeach()
add_custom_target(trellis_install_docs ALL DEPENDS ${compressedDocs})
add_dependencies(trellis_program trellis_install_docs)
install(FILES ${installDefaults}/trellis.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
    COMPONENT program)
install(FILES ${packagingDir}/copyright ${installDefaults}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/trellis COMPONENT program)

# The Debian package of the program.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trellis)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Trellis developers")
set(CPACK_PACKAGE_CONTACT "Trellis developers <developers@trellis.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "short timed mental-exercise games for a family of players")
# The extended description, as one string (the summary above is the synopsis line).
# Debian reads at most 80 characters a line.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Each player picks their name and takes the daily test of core games,\n"
    "practises any workout game at a chosen level, or plays reward games\n"
    "unlocked by completed tests. Every game is scored, stored and charted\n"
    "over time.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A game: Debian puts its command in /usr/games (cmake/deb_layout.cmake moves the launcher there)
# and its manual page in section 6.
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
# The libraries the program links, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What Qt loads at run time, which no link names: the SQLite driver and the Qt Quick modules of
# the movies.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, qml6-module-qtquick, qml6-module-qtquick-window, qml6-module-qtqml-workerscript")
# The binaries ship stripped; their debug information goes into trellis-dbgsym_*.ddeb beside
# the package, found by build id under /usr/lib/debug/.build-id/.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
# The package's own layout and control scripts (cmake/deb_layout.cmake).
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_layout.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_layout.cmake)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
