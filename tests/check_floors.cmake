# A folder includes only from its own floor and those below, and nothing under the engine knows Qt or SDL.
# The linker already refuses calls upwards; this catches what headers alone could smuggle in.
cmake_minimum_required(VERSION 3.25)

set(floors
    runtime "state|cards|controller|actions|effects|ai" content protocol server
    engine app ui_toolkit "game_screen|dialogs" local_player "front_end|online|liveops" boot)

set(foreign "<(Q|SDL)")
while(floors)
    list(POP_FRONT floors floor)
    if(floor STREQUAL "engine")
        set(foreign "<none>")
    endif()
    if(NOT floors)
        break()
    endif()
    list(JOIN floors "|" above)
    string(REPLACE "|" ";" folders ${floor})
    foreach(folder IN LISTS folders)
        file(GLOB_RECURSE files ${SOURCES}/${folder}/*.h ${SOURCES}/${folder}/*.cpp)
        foreach(file IN LISTS files)
            file(STRINGS ${file} offences REGEX "^#include (${foreign}|\"(${above})/)")
            if(offences)
                message(SEND_ERROR "${file} reaches above its floor: ${offences}")
            endif()
        endforeach()
    endforeach()
endwhile()

# The server stands beside the game: the game speaks to it only through protocol/.
foreach(folder engine app ui_toolkit game_screen dialogs local_player front_end online liveops boot)
    file(GLOB_RECURSE files ${SOURCES}/${folder}/*.h ${SOURCES}/${folder}/*.cpp)
    foreach(file IN LISTS files)
        file(STRINGS ${file} offences REGEX "^#include \"server/")
        if(offences)
            message(SEND_ERROR "${file} includes the server: ${offences}")
        endif()
    endforeach()
endforeach()
