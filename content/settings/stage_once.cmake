# Copies SOURCE to TARGET unless TARGET exists. A staged file from before there were several
# skins names none; it gets the default skin's line, so the program does not start with
# whichever skin the folder listing happens to give first.
if(NOT EXISTS "${TARGET}")
    file(COPY_FILE "${SOURCE}" "${TARGET}")
else()
    file(STRINGS "${TARGET}" skinLines REGEX "^[ \t]*[Ss][Kk][Ii][Nn][ \t]*=")
    if(NOT skinLines)
        file(STRINGS "${SOURCE}" defaultSkin REGEX "^Skin=")
        file(READ "${TARGET}" text)
        if(text AND NOT text MATCHES "\n$")
            file(APPEND "${TARGET}" "\n")
        endif()
        file(APPEND "${TARGET}" "${defaultSkin}\n")
    endif()
endif()
