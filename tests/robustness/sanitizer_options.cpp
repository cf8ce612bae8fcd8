// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sanitizer runtime's options, compiled into every program of the sanitizer
// build (TAMRELO_SANITIZE=ON), so that a program fails on any report however it
// is started: by `make test-asan`, by ctest or by hand. ASAN_OPTIONS,
// UBSAN_OPTIONS and LSAN_OPTIONS in the environment still come on top.
//
// Leak detection stays on for everything; only the leaks that lsan.supp lists,
// all of them in system libraries, are left out of the report.

#ifndef TAMRELO_LSAN_SUPPRESSIONS
#error "TAMRELO_LSAN_SUPPRESSIONS must name the leak suppression file"
#endif

extern "C" {

__attribute__((used, visibility("default"))) const char *__asan_default_options()
{
    return "detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:"
           "check_initialization_order=1:strict_init_order=1:detect_invalid_pointer_pairs=0";
}

__attribute__((used, visibility("default"))) const char *__ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

__attribute__((used, visibility("default"))) const char *__lsan_default_options()
{
    return "suppressions=" TAMRELO_LSAN_SUPPRESSIONS ":print_suppressions=1";
}

} // extern "C"
