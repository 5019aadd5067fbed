# The Qt-bound sources of the Windows client (the adapters over the OS layer and the program's
# start-up) cannot be linked here: there is no Windows Qt to link against. Each is still compiled
# for Windows against the host's Qt headers with -fsyntax-only, as a test of its own.
find_path(YF_QT_HOST_INCLUDE QtCore/QtGlobal
    PATHS /usr/include/x86_64-linux-gnu/qt6 /usr/include/qt6
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT YF_QT_HOST_INCLUDE)
    message(STATUS "No Qt 6 headers on this machine: the Windows syntax check of the Qt sources is left out")
    return()
endif()

set(yf_qt_syntax_sources
    src/browser/SoftwareScene.cpp
    src/platform/SystemShell.cpp
    src/platform/windows/DesktopNotificationsWindows.cpp
    src/platform/windows/ProcessEnvironmentWindows.cpp
    src/windows/ClientPlatform.cpp
    src/windows/ClientStartup.cpp
    src/windows/about/SystemInfoLauncher.cpp
    src/main.cpp
)
set(yf_qt_syntax_flags -fsyntax-only -std=c++20 -Wall -Wextra -Wpedantic -Werror
    -I${PROJECT_SOURCE_DIR}/src -isystem ${YF_QT_HOST_INCLUDE})
# The client's own Qt switches (QT_NO_CAST_FROM_ASCII and the others).
get_directory_property(yf_definitions COMPILE_DEFINITIONS)
list(TRANSFORM yf_definitions PREPEND -D)
list(APPEND yf_qt_syntax_flags ${yf_definitions} "-DYF_DESKTOP_FILE_NAME=\"${APP_ID}\"")
foreach(module QtCore QtGui QtWidgets QtNetwork QtPrintSupport QtQml QtQmlIntegration QtQmlModels
               QtQuick QtWebEngineCore QtWebEngineWidgets)
    # System headers: built for Linux, they draw warnings of their own when read for Windows.
    list(APPEND yf_qt_syntax_flags -isystem ${YF_QT_HOST_INCLUDE}/${module})
endforeach()
foreach(source IN LISTS yf_qt_syntax_sources)
    string(REGEX REPLACE "^src/|\\.cpp$" "" name "${source}")
    string(REPLACE "/" "_" name "${name}")
    add_test(NAME qt_syntax_${name}
        COMMAND ${CMAKE_CXX_COMPILER} ${yf_qt_syntax_flags} ${PROJECT_SOURCE_DIR}/${source})
    set_tests_properties(qt_syntax_${name} PROPERTIES LABELS qt_syntax TIMEOUT 120)
endforeach()
