# The floors that stand on Qt. Each is a static library and a QML module of the same files.
#
# Qt's own module macros are not used: they compile QML to C++ and gather a library's meta-objects into one file, which
# makes every edit slow. Here meta-objects are compiled a folder at a time, and a debug build reads its .qml files
# straight from src/.

find_package(Qt6 6.4 REQUIRED COMPONENTS Quick Svg Network WebSockets QmlTools)
find_package(SDL2 REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

option(CROVASK_EMBED_SCREENS "Compile the .qml files into a debug build, too" OFF)

set(CROVASK_QT_HEADERS
    <QColor> <QGuiApplication> <QKeyEvent> <QPointer> <QQmlComponent> <QQmlContext> <QQmlEngine> <QQuickItem>
    <QQuickWindow> <QVariant> <set>)
set(CROVASK_BUILD_TOOLS ${PROJECT_SOURCE_DIR}/tools/build)
set(CROVASK_SCREENS_DIR ${PROJECT_BINARY_DIR}/screens)
find_file(CROVASK_QML_MACROS QtQmlIntegration/qqmlintegration.h REQUIRED
    PATHS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_HEADERS})

# What nearly every screen includes.
set(CROVASK_SCREEN_HEADERS ${CROVASK_RULES_HEADERS}
    [["engine/objects/component.h"]] [["engine/objects/objects.h"]] [["engine/selection/selectable.h"]]
    [["engine/animation/animator.h"]] [["engine/stage.h"]] [["engine/text.h"]])

# Two precompiled headers serve every floor, so all of them are compiled with these targets' flags.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
add_library(crovask_qt STATIC ${PROJECT_BINARY_DIR}/empty.cpp)
target_link_libraries(crovask_qt PUBLIC crovask_runtime Qt6::Quick Qt6::Svg Qt6::Network Qt6::WebSockets SDL2::SDL2)
target_compile_definitions(crovask_qt PUBLIC QT_NO_KEYWORDS)
target_precompile_headers(crovask_qt PRIVATE
    ${CROVASK_STANDARD_HEADERS} ${CROVASK_QT_HEADERS} ${CROVASK_RUNTIME_HEADERS})
add_library(crovask_qt_and_rules STATIC ${PROJECT_BINARY_DIR}/empty.cpp)
target_link_libraries(crovask_qt_and_rules PUBLIC crovask_qt)
target_precompile_headers(crovask_qt_and_rules PRIVATE
    ${CROVASK_STANDARD_HEADERS} ${CROVASK_QT_HEADERS} ${CROVASK_SCREEN_HEADERS})

# Adds to a floor the meta-objects of each of its folders, and the code that registers them with QML at start-up.
function(crovask_add_meta_objects target module)
    crovask_glob(headers FOLDERS ${ARGN} PATTERNS *.h)
    list(TRANSFORM headers REPLACE "/[^/]+$" "" OUTPUT_VARIABLE folders)
    list(REMOVE_DUPLICATES folders)
    set(macros ${CROVASK_QML_MACROS} ${PROJECT_SOURCE_DIR}/src/engine/objects/property_macros.h)

    foreach(folder IN LISTS folders)
        cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR}/src OUTPUT_VARIABLE name)
        string(MAKE_C_IDENTIFIER ${name} name)
        file(GLOB own_headers ${folder}/*.h)
        add_custom_command(OUTPUT ${CROVASK_SCREENS_DIR}/meta/${name}.cpp
            COMMAND Python3::Interpreter -B ${CROVASK_BUILD_TOOLS}/meta_objects.py --moc $<TARGET_FILE:Qt6::moc>
                --macros ${macros} --root ${PROJECT_SOURCE_DIR}/src --headers ${own_headers} --module ${module}
                --function RegisterTypes_${name} --output ${CROVASK_SCREENS_DIR}/meta/${name}.cpp
            DEPENDS ${own_headers} ${macros} ${CROVASK_BUILD_TOOLS}/meta_objects.py
            VERBATIM)
        target_sources(${target} PRIVATE ${CROVASK_SCREENS_DIR}/meta/${name}.cpp)
        string(APPEND declarations "void RegisterTypes_${name}();\n")
        string(APPEND calls " RegisterTypes_${name}();")
    endforeach()

    file(CONFIGURE OUTPUT ${CROVASK_SCREENS_DIR}/meta/${target}.cpp CONTENT [[
#include "engine/resources.h"
${declarations}
extern "C" const Crovask::Engine::FloorRegistration ${target}_floor("${module}", [] {${calls} });
]])
    target_sources(${target} PRIVATE ${CROVASK_SCREENS_DIR}/meta/${target}.cpp)
    target_link_options(${target} INTERFACE LINKER:--undefined=${target}_floor)
endfunction()

# A floor above the line: the library crovask_<name> and the QML module of its classes and .qml files.
function(crovask_screen_floor name module)
    cmake_parse_arguments(arg "" "" "FOLDERS;USES" ${ARGN})
    list(JOIN arg_FOLDERS "," folder_names)
    set_property(GLOBAL APPEND PROPERTY CROVASK_SCREEN_FLOORS ${module}:${folder_names})

    list(TRANSFORM arg_FOLDERS PREPEND ${PROJECT_SOURCE_DIR}/src/)
    crovask_glob(sources FOLDERS ${arg_FOLDERS} PATTERNS *.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(crovask_${name} STATIC ${sources})
    target_link_libraries(crovask_${name} PUBLIC crovask_qt ${arg_USES})
    if(name MATCHES "^(engine|app|ui_toolkit)$")
        target_precompile_headers(crovask_${name} REUSE_FROM crovask_qt)
    else()
        target_precompile_headers(crovask_${name} REUSE_FROM crovask_qt_and_rules)
    endif()
    crovask_add_meta_objects(crovask_${name} ${module} ${arg_FOLDERS})
endfunction()

# The byte code of each embedded .qml file, which the QML engine takes in place of compiling the file when it is
# loaded. It is data, not C++ made from the QML, so it costs the build little.
function(crovask_compile_screens out floors)
    set(units)
    set(paths)
    foreach(floor IN LISTS floors)
        string(REGEX REPLACE "^[^:]*:" "" folders ${floor})
        string(REPLACE "," ";" folders ${folders})
        list(TRANSFORM folders PREPEND ${PROJECT_SOURCE_DIR}/src/)
        crovask_glob(screens FOLDERS ${folders} PATTERNS *.qml)
        foreach(screen IN LISTS screens)
            # Where the resources put it: see tools/build/screen_resources.py.
            cmake_path(RELATIVE_PATH screen BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE path)
            string(MAKE_C_IDENTIFIER ${path} name)
            set(unit ${CROVASK_SCREENS_DIR}/compiled/${name}.cpp)
            add_custom_command(OUTPUT ${unit}
                COMMAND Qt6::qmlcachegen --bare --only-bytecode --resource-path /screens/${path} -o ${unit} ${screen}
                DEPENDS ${screen} Qt6::qmlcachegen
                VERBATIM)
            list(APPEND units ${unit})
            list(APPEND paths /screens/${path})
        endforeach()
    endforeach()

    list(JOIN paths "\n" listing)
    file(CONFIGURE OUTPUT ${CROVASK_SCREENS_DIR}/compiled/screens.rsp CONTENT "${listing}\n")
    # The file name tells qmlcachegen to write the table that finds a file's byte code.
    set(loader ${CROVASK_SCREENS_DIR}/compiled/screens_qmlcache_loader.cpp)
    add_custom_command(OUTPUT ${loader}
        COMMAND Qt6::qmlcachegen --resource-name qmlcache_screens -o ${loader} @${CROVASK_SCREENS_DIR}/compiled/screens.rsp
        DEPENDS ${CROVASK_SCREENS_DIR}/compiled/screens.rsp Qt6::qmlcachegen
        VERBATIM)
    set(${out} ${units} ${loader} PARENT_SCOPE)
endfunction()

# After the last floor: the modules' listings and the emblems, which all but a debug build carry inside the program.
function(crovask_screen_resources)
    get_property(floors GLOBAL PROPERTY CROVASK_SCREEN_FLOORS)
    set(compiled)
    if(CROVASK_EMBED_SCREENS OR NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
        set(embed --rcc $<TARGET_FILE:Qt6::rcc>)
        crovask_compile_screens(compiled "${floors}")
    endif()
    add_custom_target(crovask_lay_out_screens
        COMMAND Python3::Interpreter -B ${CROVASK_BUILD_TOOLS}/screen_resources.py --project ${PROJECT_SOURCE_DIR}
            --output ${CROVASK_SCREENS_DIR} ${embed} ${floors}
        BYPRODUCTS ${CROVASK_SCREENS_DIR}/resources.cpp
        VERBATIM)
    add_library(crovask_screen_resources STATIC ${CROVASK_SCREENS_DIR}/resources.cpp ${compiled})
    target_link_libraries(crovask_screen_resources PRIVATE Qt6::Qml)
    target_link_libraries(crovask_engine PRIVATE crovask_screen_resources)
    if(compiled)
        # Nothing calls the table of byte code: it enters itself when the program starts.
        target_link_options(crovask_screen_resources INTERFACE LINKER:--undefined=_Z31qInitResources_qmlcache_screensv)
    endif()
endfunction()
