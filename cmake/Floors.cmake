set(CROVASK_STANDARD_HEADERS
    <algorithm> <array> <chrono> <coroutine> <deque> <filesystem> <functional> <map> <memory> <optional> <ranges>
    <span> <stdexcept> <string> <string_view> <utility> <variant> <vector> <fmt/format.h>)

# Nearly every rule includes these, and parsing them would be four fifths of its compile time.
set(CROVASK_RUNTIME_HEADERS
    [["runtime/archive.h"]] [["runtime/completion_source.h"]] [["runtime/event.h"]] [["runtime/log.h"]])
set(CROVASK_RULES_HEADERS ${CROVASK_RUNTIME_HEADERS}
    [["state/game_state.h"]] [["controller/game_controller.h"]] [["controller/ui_delegate.h"]])

# Sets `out` to the files below the given folders whose names match one of the patterns.
function(crovask_glob out)
    cmake_parse_arguments(arg "" "" "FOLDERS;PATTERNS" ${ARGN})
    set(globs)
    foreach(folder IN LISTS arg_FOLDERS)
        foreach(pattern IN LISTS arg_PATTERNS)
            list(APPEND globs ${folder}/${pattern})
        endforeach()
    endforeach()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${globs})
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# A floor of the house: the static library crovask_<name>, made of whole folders of src/, less the folders of EXCEPT
# (given as under src/), which make a floor of their own.
function(crovask_floor name)
    cmake_parse_arguments(arg "" "" "FOLDERS;EXCEPT;USES;PRECOMPILE" ${ARGN})
    list(TRANSFORM arg_FOLDERS PREPEND ${PROJECT_SOURCE_DIR}/src/)
    crovask_glob(sources FOLDERS ${arg_FOLDERS} PATTERNS *.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    foreach(folder IN LISTS arg_EXCEPT)
        list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/src/${folder}/")
    endforeach()
    add_library(crovask_${name} STATIC ${sources})
    target_include_directories(crovask_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(crovask_${name} PUBLIC ${arg_USES})
    target_precompile_headers(crovask_${name} PRIVATE ${CROVASK_STANDARD_HEADERS} ${arg_PRECOMPILE})
endfunction()
