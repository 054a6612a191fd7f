# Run by CPack while it makes the Debian package (CPACK_PRE_BUILD_SCRIPTS and
# CPACK_POST_BUILD_SCRIPTS of cmake/packaging.cmake).
#
# Before the package is made: the launcher moves from usr/bin to usr/games, where Debian keeps
# the commands of games (cmake --install keeps <prefix>/bin/trellis, which is on a user's path
# for any prefix).
#
# After, in the package: CPack calls ldconfig from postinst and postrm whenever a shared library
# lies one folder below /usr/lib. The controls library there is the program's own, found through
# the run path, never through the linker's cache, and dpkg runs ldconfig by itself when needed;
# the two scripts go. Scripts of any other content are kept.
# In the debug package: CPack lists its files in md5sums by their paths on the build machine and
# leaves the debug files executable; md5sums is written again with the paths in the package, the
# files lose the execute bits, and the package's documentation folder becomes a link to the
# program's (its copyright and changelog), as in Debian's own debug packages.

if(NOT DEFINED CPACK_PACKAGE_FILES)
    foreach(staged IN ITEMS "${CPACK_TEMPORARY_INSTALL_DIRECTORY}"
                            "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/ALL_COMPONENTS_IN_ONE")
        set(prefix "${staged}${CPACK_PACKAGING_INSTALL_PREFIX}")
        if(IS_SYMLINK "${prefix}/bin/trellis")
            file(MAKE_DIRECTORY "${prefix}/games")
            file(RENAME "${prefix}/bin/trellis" "${prefix}/games/trellis")
            file(GLOB rest "${prefix}/bin/*")
            if(NOT rest)
                file(REMOVE_RECURSE "${prefix}/bin")
            endif()
        endif()
    endforeach()
    return()
endif()

find_program(DPKG_DEB dpkg-deb REQUIRED)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.d?deb$")
        continue()
    endif()
    set(tree "${package}.tree")
    file(REMOVE_RECURSE "${tree}")
    execute_process(COMMAND ${DPKG_DEB} -R "${package}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
    if(package MATCHES "\\.deb$")
        foreach(script postinst postrm)
            set(path "${tree}/DEBIAN/${script}")
            if(EXISTS "${path}")
                file(READ "${path}" text)
                string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
                if(text MATCHES "^#!/bin/sh set -e if \\[ \"\\$1\" = \"[a-z]+\" \\]; then ldconfig fi ?$")
                    file(REMOVE "${path}")
                endif()
            endif()
        endforeach()
    else()
        file(GLOB_RECURSE debugFiles LIST_DIRECTORIES false RELATIVE "${tree}" "${tree}/usr/*")
        set(sums "")
        foreach(debugFile IN LISTS debugFiles)
            file(CHMOD "${tree}/${debugFile}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ
                 WORLD_READ)
            file(MD5 "${tree}/${debugFile}" sum)
            string(APPEND sums "${sum}  ${debugFile}\n")
        endforeach()
        file(WRITE "${tree}/DEBIAN/md5sums" "${sums}")
        file(MAKE_DIRECTORY "${tree}/usr/share/doc")
        file(CREATE_LINK ${CPACK_PACKAGE_NAME}
             "${tree}/usr/share/doc/${CPACK_PACKAGE_NAME}-dbgsym" SYMBOLIC)
    endif()
    execute_process(COMMAND ${DPKG_DEB} --root-owner-group -b "${tree}" "${package}"
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${tree}")
endforeach()
