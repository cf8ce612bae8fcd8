// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Тамрело: start the window, run Form_Load, show it, and let the pupil work until
// the window is closed.

#include "application.h"

int main(int argc, char *argv[])
{
    tamrelo::ui::Program program(argc, argv);
    return program.exec();
}
