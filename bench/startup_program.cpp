// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own start sequence, exactly as main() runs it, ending at its
// first frame.

#include "application.h"

int main(int argc, char *argv[])
{
    tamrelo::ui::Program program(argc, argv);
    return program.exec();
}
