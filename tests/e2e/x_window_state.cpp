// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/x_window_state.h"

#include "tests/e2e/e2e_paths.h"
#include "tests/e2e/x_command.h"

void MinimiseWindow(const std::string& display, XWindowId window)
{
    // e2e::kWindowState runs as the program, with the window id and the target state as its
    // arguments.
    CheckedRunOnDisplay(display, { e2e::kWindowState, std::to_string(window), "iconic" });
}

void RestoreWindow(const std::string& display, XWindowId window)
{
    // Asks the same tool for the "normal" state, which undoes "iconic".
    CheckedRunOnDisplay(display, { e2e::kWindowState, std::to_string(window), "normal" });
}
