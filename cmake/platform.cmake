# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Everything that differs between the systems and the Qt versions the program is
# built for: Linux (the native build, Qt 6.4 on Debian 12 and 6.8 on Debian 13)
# and 64-bit Windows (cross-built with mingw-w64). The rest of the build reads
# the variables and the functions defined here and asks no other question about
# the system or Qt's version; the C++ asks none either: where the code differs,
# the build takes another source file (a *_none.cpp where a fix has nothing to
# do).
#
#   TAMRELO_QT_MIN_VERSION  the oldest Qt the program is built with (Debian 12's)
#   TAMRELO_WINDOWS         64-bit Windows
#   TAMRELO_LINUX_DESKTOP   an X11 or Wayland desktop, where Qt speaks AT-SPI to
#                           screen readers on the session's accessibility bus
#   TAMRELO_QT_ANNOUNCES    Qt tells a screen reader an announcement itself
#                           (QAccessibleAnnouncementEvent, Qt 6.8 and later)
#   TAMRELO_FONTCONFIG      fontconfig is Qt's font database
#   TAMRELO_FIX_*           which of the workarounds that a Qt version retires
#                           this build takes (below)
#   TAMRELO_DESKTOP_TESTS, TAMRELO_WINE_TESTS  which test suites the build has
include(CheckLinkerFlag)

# Full RELRO where the linker has it (ELF linkers; the PE linker has no -z).
check_linker_flag(CXX "LINKER:-z,relro" TAMRELO_LINKER_HAS_RELRO)
if(TAMRELO_LINKER_HAS_RELRO)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()

set(TAMRELO_QT_MIN_VERSION 6.4)
find_package(Qt6 ${TAMRELO_QT_MIN_VERSION} REQUIRED COMPONENTS Core Gui Widgets)

if(WIN32)
    set(TAMRELO_WINDOWS ON)
    set(TAMRELO_LINUX_DESKTOP OFF)
elseif(UNIX AND NOT APPLE)
    set(TAMRELO_WINDOWS OFF)
    set(TAMRELO_LINUX_DESKTOP ON)
else()
    set(TAMRELO_WINDOWS OFF)
    set(TAMRELO_LINUX_DESKTOP OFF)
endif()
if(Qt6_VERSION VERSION_GREATER_EQUAL 6.8)
    set(TAMRELO_QT_ANNOUNCES ON)
else()
    set(TAMRELO_QT_ANNOUNCES OFF)
endif()
get_target_property(tamrelo_qt_gui_features Qt6::Gui QT_ENABLED_PUBLIC_FEATURES)
if(TAMRELO_LINUX_DESKTOP AND "fontconfig" IN_LIST tamrelo_qt_gui_features)
    set(TAMRELO_FONTCONFIG ON)
    find_package(Fontconfig REQUIRED)
else()
    set(TAMRELO_FONTCONFIG OFF)
endif()
if(TAMRELO_LINUX_DESKTOP)
    find_package(Qt6 REQUIRED COMPONENTS DBus)
endif()

# The workarounds that a Qt version retires, each taken while the Qt built with
# has the fault (docs/workarounds.md lists every workaround, its file and when
# it can go). Qt 6.8.2 (Debian 13) is the first version tested without them.
#   TAMRELO_FIX_LATE_SCREEN_READERS  Qt before 6.8 asks the accessibility bus
#       only once whether a screen reader runs (late_screen_readers.cpp)
#   TAMRELO_FIX_CHARACTER_TYPE  on a Linux desktop with every Qt: Qt before 6.8
#       keeps a character type that is not UTF-8, and Xlib reads the caption in
#       it; Qt 6.8 switches, but says so on standard error (character_type.cpp)
#   TAMRELO_FIX_UNFOCUSED_LIST  Qt before 6.8 tells a screen reader that an
#       unfocused list's current item has the focus (word_list_unfocused.cpp);
#       on Windows whatever the version, as Qt 6.8's UI Automation side of it
#       is not tested here
if(TAMRELO_LINUX_DESKTOP AND Qt6_VERSION VERSION_LESS 6.8)
    set(TAMRELO_FIX_LATE_SCREEN_READERS ON)
else()
    set(TAMRELO_FIX_LATE_SCREEN_READERS OFF)
endif()
if(TAMRELO_LINUX_DESKTOP)
    set(TAMRELO_FIX_CHARACTER_TYPE ON)
else()
    set(TAMRELO_FIX_CHARACTER_TYPE OFF)
endif()
if(TAMRELO_WINDOWS OR Qt6_VERSION VERSION_LESS 6.8)
    set(TAMRELO_FIX_UNFOCUSED_LIST ON)
else()
    set(TAMRELO_FIX_UNFOCUSED_LIST OFF)
endif()

if(TAMRELO_WINDOWS)
    # mingw's stack protector lives in libssp, which only the driver adds when it
    # links with the same option; ASLR with 64-bit entropy and DEP for the program
    # and every DLL of ours.
    add_link_options(-fstack-protector-strong
        LINKER:--dynamicbase LINKER:--nxcompat LINKER:--high-entropy-va)
    # The suites that drive the real program through shell scripts on an X11
    # desktop, strace or the Debian package; the QtTest suites run under Wine.
    set(TAMRELO_DESKTOP_TESTS OFF)
    set(TAMRELO_WINE_TESTS ON)
else()
    set(TAMRELO_DESKTOP_TESTS ON)
    set(TAMRELO_WINE_TESTS OFF)
endif()

# The program's executable: on Windows a GUI program (no console window) that
# carries its icon (made from the PNG and the SVG in ui/icons) and its version
# information.
function(tamrelo_platform_program target)
    if(NOT TAMRELO_WINDOWS)
        return()
    endif()
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
    set(windows ${PROJECT_SOURCE_DIR}/packaging/windows)
    set(icon ${CMAKE_CURRENT_BINARY_DIR}/tamrelo.ico)
    add_custom_command(OUTPUT ${icon}
        COMMAND ${windows}/make-icon ${PROJECT_SOURCE_DIR}/ui/icons ${icon}
        DEPENDS ${windows}/make-icon ${PROJECT_SOURCE_DIR}/ui/icons/tamrelo-32.png
                ${PROJECT_SOURCE_DIR}/ui/icons/tamrelo.svg
        COMMENT "Making the program's Windows icon")
    set(TAMRELO_ICON ${icon})
    configure_file(${windows}/tamrelo.rc.in ${CMAKE_CURRENT_BINARY_DIR}/tamrelo.rc @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/tamrelo.rc)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/tamrelo.rc PROPERTIES
        OBJECT_DEPENDS ${icon})
endfunction()

# The test programs: on Windows they run under Wine, in a Wine prefix of this
# build's own, with the Qt and compiler DLLs on WINEPATH. A macro, so that the
# emulator is set in the scope of tests/ and every suite made there.
macro(tamrelo_platform_tests)
    if(TAMRELO_WINDOWS)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
            OUTPUT_VARIABLE tamrelo_runtime_dll OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
            OUTPUT_VARIABLE tamrelo_thread_dll OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
        get_filename_component(tamrelo_runtime_dir ${tamrelo_runtime_dll} DIRECTORY)
        get_filename_component(tamrelo_thread_dir ${tamrelo_thread_dll} DIRECTORY)
        set(TAMRELO_WINEPREFIX ${PROJECT_BINARY_DIR}/wine/prefix)
        set(TAMRELO_DLL_DIRS "${QT6_INSTALL_PREFIX}/bin:${tamrelo_runtime_dir}:${tamrelo_thread_dir}")
        set(CMAKE_CROSSCOMPILING_EMULATOR
            ${PROJECT_SOURCE_DIR}/tests/windows/wine-run ${TAMRELO_WINEPREFIX} ${TAMRELO_DLL_DIRS})
    endif()
endmacro()
