#pragma once

namespace tamrelo::ui {

// The application's identity and look, set once the QApplication exists and
// before the window is made: the desktop file name (the Wayland app id), and the
// Fusion style with its own palette, so that the window looks the same on every
// desktop whatever its theme.
void setUpApplication();

} // namespace tamrelo::ui
