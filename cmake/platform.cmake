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
    # the AT-SPI front asks the X server where a window is (X11::xcb)
    find_package(X11 REQUIRED)
    if(NOT TARGET X11::xcb)
        message(FATAL_ERROR "libxcb's headers are missing (Debian: libxcb1-dev)")
    endif()
endif()

# The workarounds, each a switch of its own, taken where the system and the Qt
# built with have the fault; each switch takes its file, and a *_none.cpp where
# the fault is not there (docs/workarounds.md lists each with its file, its log
# line and when it can go). Qt 6.8.2 (Debian 13) is the newest Qt tested.
#   TAMRELO_FIX_PLATFORM_PLUGIN  a Linux desktop: in a Wayland session with an X
#       display, Qt's X11 plugin before its Wayland one, whose frame ignores the
#       window's flags (platform_plugin.cpp)
#   TAMRELO_FIX_WAYLAND_FRAME  a Linux desktop: on Qt's Wayland plugin, a
#       maximised or minimised window put back (wayland_frame.cpp)
#   TAMRELO_FIX_GTK_BRIDGE  a Linux desktop: Qt's gtk3 platform theme starts
#       GTK, whose own accessibility bridge would be a second application on
#       the bus (gtk_bridge.cpp)
#   TAMRELO_FIX_SCALE_CHANGE  a Linux desktop: Qt's X11 plugin keeps a window's
#       native size when the desktop's scale changes while it runs
#       (scale_change.cpp)
#   TAMRELO_FIX_LATE_SCREEN_READERS  Qt before 6.8 asks the accessibility bus
#       only once whether a screen reader runs (late_screen_readers.cpp)
#   TAMRELO_FIX_STATUS_READS  a Linux desktop and Qt 6.8 or later: Qt reads the
#       accessibility status blocking on the window's thread, at every change
#       the desktop tells (status_reads.cpp)
#   TAMRELO_FIX_CHARACTER_TYPE  on a Linux desktop with every Qt: Qt before 6.8
#       keeps a character type that is not UTF-8, and Xlib reads the caption in
#       it; Qt 6.8 switches, but says so on standard error (character_type.cpp)
#   TAMRELO_FIX_DISPLAY_LOSS  a Linux desktop: when the X server or the Wayland
#       compositor goes away, Qt ends the program with its own English line and
#       status 1 (display_loss.cpp)
#   TAMRELO_FIX_WINDOW_FACES  fontconfig is Qt's font database, and lists every
#       installed face for a window that draws one (window_faces_fontconfig.cpp)
#   TAMRELO_FIX_ATSPI_FRONT  a Linux desktop: Qt's AT-SPI bridge trusts every
#       call of a client (atspi_front.cpp)
#   TAMRELO_FIX_FOCUS_LEFT  a Linux desktop and Qt 6.8 or later: Qt tells that
#       the focus left only the readers that heard it come; Qt before 6.8 tells
#       none of them (focus_left_atspi.cpp)
#   TAMRELO_FIX_LARGE_MESSAGE_HOLD  Debian 12's Qt 6.4 and libdbus 1.14 read
#       nothing more on the accessibility connection after one message over
#       63 MiB (atspi_connection.cpp); Debian 13's Qt 6.8 and libdbus 1.16 read on
#   TAMRELO_FIX_UNFOCUSED_LIST  Qt before 6.8 tells a screen reader that an
#       unfocused list's current item has the focus (word_list_unfocused.cpp);
#       on Windows whatever the version, as Qt 6.8's UI Automation side of it
#       is not tested here
set(TAMRELO_FIX_PLATFORM_PLUGIN ${TAMRELO_LINUX_DESKTOP})
set(TAMRELO_FIX_WAYLAND_FRAME ${TAMRELO_LINUX_DESKTOP})
set(TAMRELO_FIX_GTK_BRIDGE ${TAMRELO_LINUX_DESKTOP})
set(TAMRELO_FIX_SCALE_CHANGE ${TAMRELO_LINUX_DESKTOP})
set(TAMRELO_FIX_WINDOW_FACES ${TAMRELO_FONTCONFIG})
set(TAMRELO_FIX_ATSPI_FRONT ${TAMRELO_LINUX_DESKTOP})
set(TAMRELO_FIX_CHARACTER_TYPE ${TAMRELO_LINUX_DESKTOP})
set(TAMRELO_FIX_DISPLAY_LOSS ${TAMRELO_LINUX_DESKTOP})
if(TAMRELO_LINUX_DESKTOP AND Qt6_VERSION VERSION_LESS 6.8)
    set(TAMRELO_FIX_LATE_SCREEN_READERS ON)
    set(TAMRELO_FIX_STATUS_READS OFF)
    set(TAMRELO_FIX_FOCUS_LEFT OFF)
    set(TAMRELO_FIX_LARGE_MESSAGE_HOLD ON)
else()
    set(TAMRELO_FIX_LATE_SCREEN_READERS OFF)
    set(TAMRELO_FIX_STATUS_READS ${TAMRELO_LINUX_DESKTOP})
    set(TAMRELO_FIX_FOCUS_LEFT ${TAMRELO_LINUX_DESKTOP})
    set(TAMRELO_FIX_LARGE_MESSAGE_HOLD OFF)
endif()
if(TAMRELO_WINDOWS OR Qt6_VERSION VERSION_LESS 6.8)
    set(TAMRELO_FIX_UNFOCUSED_LIST ON)
else()
    set(TAMRELO_FIX_UNFOCUSED_LIST OFF)
endif()

# Listed at the end of configure (feature_summary in CMakeLists.txt).
include(FeatureSummary)
add_feature_info(platform-plugin TAMRELO_FIX_PLATFORM_PLUGIN
    "Qt's X11 plugin first in a Wayland session with an X display")
add_feature_info(wayland-frame TAMRELO_FIX_WAYLAND_FRAME
    "a maximised or minimised window put back on Qt's Wayland plugin")
add_feature_info(gtk-bridge TAMRELO_FIX_GTK_BRIDGE
    "GTK's own accessibility bridge kept off under Qt's gtk3 platform theme")
add_feature_info(scale-change TAMRELO_FIX_SCALE_CHANGE
    "the window follows a change of the desktop's scale while it runs")
add_feature_info(late-screen-readers TAMRELO_FIX_LATE_SCREEN_READERS
    "the accessibility bus served for screen readers started later (Qt before 6.8)")
add_feature_info(status-reads TAMRELO_FIX_STATUS_READS
    "Qt reads no accessibility status on the window's thread (Qt 6.8 and later)")
add_feature_info(character-type TAMRELO_FIX_CHARACTER_TYPE
    "the UTF-8 character type before Qt reads it")
add_feature_info(display-loss TAMRELO_FIX_DISPLAY_LOSS
    "the program's own line and status when the display goes away")
add_feature_info(window-faces TAMRELO_FIX_WINDOW_FACES
    "fontconfig lists only the faces the window's font can be drawn in")
add_feature_info(atspi-front TAMRELO_FIX_ATSPI_FRONT
    "every call of an AT-SPI client checked before Qt's bridge sees it")
add_feature_info(focus-left TAMRELO_FIX_FOCUS_LEFT
    "the focus leaving the message box told to every AT-SPI reader (Qt 6.8 and later)")
add_feature_info(large-message-hold TAMRELO_FIX_LARGE_MESSAGE_HOLD
    "the accessibility connection reads on after a message over 63 MiB (Qt 6.4, libdbus 1.14)")
add_feature_info(unfocused-list TAMRELO_FIX_UNFOCUSED_LIST
    "an unfocused list's current item not told as focused (Qt before 6.8, Windows)")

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
