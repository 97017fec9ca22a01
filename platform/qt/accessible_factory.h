// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace platform {

// Makes assistive technology see every window of the layer as a dialog
// and the drawn client area of a window without controls as its display
// (DisplayAccessible), and leaves out the lines of a paragraph that the
// paragraph's first line reads (MarkContinuedLine). Installed once, before
// the first window is made; later calls do nothing.
void InstallAccessibleFactory();

// Marks a static text as a line that continues the paragraph of the lines
// above it, whose first line's accessible name holds the whole paragraph:
// assistive technology finds it without a name of its own.
void MarkContinuedLine(QWidget* line);

} // namespace platform
