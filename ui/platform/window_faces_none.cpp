// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where fontconfig is not Qt's font database (Windows), Qt's own database lists
// the faces, and nothing is restricted (the build takes this file instead of
// window_faces_fontconfig.cpp there).
#include "window_faces.h"

#include "platform_log.h"

namespace tamrelo::ui {

WindowFaces restrictFontsToWindowFaces(const QString & /*family*/)
{
    qCInfo(platformLog, "font faces: every face, listed by Qt's own font database (no fontconfig)");
    return WindowFaces::Unrestricted;
}

} // namespace tamrelo::ui
