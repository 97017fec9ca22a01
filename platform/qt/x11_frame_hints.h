// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace platform {

// Tells an X11 window manager what a fixed-size dialog frame offers: a
// title bar with its system menu, moving and closing, a minimise box only
// when asked for, and no sizing border, resizing or maximise box. The
// toolkit itself always offers resizing there. Does nothing on other
// platforms (offscreen, Wayland). The window must have its native window;
// call before it is shown, and again after its window flags change.
void AskForFixedFrame(QWidget& window, bool minimiseBox);

} // namespace platform
