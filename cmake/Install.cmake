# `cmake --install build/release --prefix ~/.local` (or /usr/local): the game and crovask-server, with their content,
# where a desktop's menu and a shell find them.
#
# Each program finds its content beside or above itself, by the path of the program as the system resolved it. So
# both live with the content in lib/crovask, as one folder, and bin/ holds links to them.
set(CROVASK_INSTALL_HOME lib/crovask)
install(TARGETS crovask crovask-server RUNTIME DESTINATION ${CROVASK_INSTALL_HOME})
install(DIRECTORY assets DESTINATION ${CROVASK_INSTALL_HOME})
install(FILES cmake/install/crovask.svg DESTINATION share/icons/hicolor/scalable/apps)

install(CODE "set(CROVASK_SOURCE \"${PROJECT_SOURCE_DIR}\")")
# Made as it is installed, when the prefix is known: --prefix may differ from the one the build was configured with.
install(CODE [[
    set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    file(MAKE_DIRECTORY "${prefix}/bin")
    foreach(program crovask crovask-server)
        message(STATUS "Installing: ${prefix}/bin/${program}")
        file(CREATE_LINK "../lib/crovask/${program}" "${prefix}/bin/${program}" SYMBOLIC)
        list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${prefix}/bin/${program}")
    endforeach()
    # The menu starts the game by its full path: ~/.local/bin need not be on the desktop's PATH.
    set(CROVASK_PROGRAM "${CMAKE_INSTALL_PREFIX}/bin/crovask")
    # A path with a space is quoted, and what a quoted argument of the entry reserves is escaped in it: twice, since
    # the entry's values are unescaped once before its arguments are.
    if(CROVASK_PROGRAM MATCHES " ")
        string(REPLACE "\\" "\\\\\\\\" CROVASK_PROGRAM "${CROVASK_PROGRAM}")
        foreach(reserved "\"" "`" "$")
            string(REPLACE "${reserved}" "\\\\${reserved}" CROVASK_PROGRAM "${CROVASK_PROGRAM}")
        endforeach()
        set(CROVASK_PROGRAM "\"${CROVASK_PROGRAM}\"")
    endif()
    configure_file("${CROVASK_SOURCE}/cmake/install/crovask.desktop.in" "${prefix}/share/applications/crovask.desktop"
        @ONLY)
    message(STATUS "Installing: ${prefix}/share/applications/crovask.desktop")
    # Listed with the rest, for whoever removes what was installed.
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${prefix}/share/applications/crovask.desktop")
]])
