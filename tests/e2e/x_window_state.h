// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "tests/e2e/x_window_queries.h"

// Minimising and restoring a top-level window on a display without a window
// manager, done as a window manager would (the window_state tool). Throws
// std::runtime_error when the tool fails.
void MinimiseWindow(const std::string& display, XWindowId window);
void RestoreWindow(const std::string& display, XWindowId window);
