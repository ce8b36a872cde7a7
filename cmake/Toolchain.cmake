# The game flow is coroutines, and GCC 12 destroys a temporary inside co_await twice.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR "Crovask needs Clang 19 or later. Use ./play, ./test or one of the presets.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Thin archives only list their objects, so one changed file is quickly back in its test.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")

add_compile_options(
    -Wall -Wextra -Werror -Wnon-virtual-dtor -Wimplicit-fallthrough
    -Wno-missing-field-initializers -Wno-missing-designated-field-initializers
    # A save must give the same hashes in every build.
    -ffp-contract=off
    "SHELL:-Xclang -fno-pch-timestamp")
add_link_options(-fuse-ld=lld-19)

# The rules are hundreds of small functions spread over as many files, and a replay calls them after every action, so
# the release build inlines across files. A link keeps what it made for the next one, and takes no more threads than
# a job of a shared build should.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
    add_compile_options(-flto=thin)
    add_link_options(-flto=thin "LINKER:--thinlto-cache-dir=${PROJECT_BINARY_DIR}/thinlto-cache"
                     "LINKER:--thinlto-jobs=2")
endif()

option(CROVASK_SANITIZE "Build with ASan, UBSan and the standard library's assertions" OFF)
if(CROVASK_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
endif()
option(CROVASK_FUZZ "Build the fuzz targets, with the code they reach instrumented for libFuzzer" OFF)
if(CROVASK_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # With paths made relative, checkouts in different folders share one cache. A precompiled header names the files
    # of its own checkout, so its users hash the checksum that the launcher writes beside it instead, and take it by a
    # plain -include, whose path ccache makes relative too; Clang finds the header's .pch beside it.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_PCH_EXTSUM=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${PROJECT_SOURCE_DIR}/tools/build/compile ${CCACHE})
    set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -include <PCH_HEADER>)
endif()
