# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Everything that differs between the systems the program is built for: Linux
# (the native build) and 64-bit Windows (cross-built with mingw-w64). The rest of
# the build reads the variables and the function defined here and asks no other
# question about the system.
include(CheckLinkerFlag)

# Full RELRO where the linker has it (ELF linkers; the PE linker has no -z).
check_linker_flag(CXX "LINKER:-z,relro" TAMRELO_LINKER_HAS_RELRO)
if(TAMRELO_LINKER_HAS_RELRO)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()

if(WIN32)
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
    if(NOT WIN32)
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
    if(WIN32)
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
