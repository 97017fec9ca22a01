// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Makes assistive technology see every window of the layer as a dialog
// and the drawn client area of a window without controls as its display
// (DisplayAccessible). Installed once, before the first window is made;
// later calls do nothing.
void InstallAccessibleFactory();

} // namespace platform
