// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where fontconfig is Qt's font database, window_faces_fontconfig.cpp; elsewhere
// window_faces_none.cpp, which restricts nothing.

class QString;

namespace tamrelo::ui {

enum class WindowFaces {
    // Only the faces the window's font can resolve to are listed.
    Restricted,
    // Every face is listed, as without this call: no face that the user's
    // configuration gives for the window's font writes the program's text.
    Unrestricted,
    // fontconfig gave no configuration; Qt loads its own, as without this call.
    Failed,
};

// Before the QApplication exists: loads fontconfig's configuration and fonts as
// Qt's first text would (the user's rules, aliases and rejects included), and
// makes it the current one. Where the faces that this configuration gives for
// `family`, the window's font (with the serif hint), write the program's whole text, the
// configuration lists only those faces, so that Qt reads a handful of faces
// instead of every installed one. Writes nothing, sets no variable.
WindowFaces restrictFontsToWindowFaces(const QString &family);

} // namespace tamrelo::ui
