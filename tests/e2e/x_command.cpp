// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/x_command.h"

#include <stdexcept>

#include "tests/support/child_environment.h"
#include "tests/e2e/runtime_dir.h"

CommandResult RunOnDisplay(const std::string& display, const std::vector<std::string>& argv,
                           std::chrono::milliseconds limit)
{
    ChildEnvironment env;
    // Each child gets the given display, is put on Qt's X11 (xcb) platform plugin, and gets the
    // runtime directory from PrivateRuntimeDir.
    env.Set("DISPLAY", display).Set("QT_QPA_PLATFORM", "xcb").Set("XDG_RUNTIME_DIR", PrivateRuntimeDir());
    return RunCommand(argv, env.Entries(), limit);
}

std::string CheckedRunOnDisplay(const std::string& display, const std::vector<std::string>& argv,
                                std::chrono::milliseconds limit)
{
    const CommandResult result = RunOnDisplay(display, argv, limit);
    if (!result.Succeeded()) {
        std::string line;
        // Rebuilds the command line for the message, each argument followed by a space, so the
        // text reads like "xdotool key a failed: ...".
        for (const std::string& arg : argv)
            line += arg + " ";
        throw std::runtime_error(line + "failed: " + result.Describe());
    }
    // Only standard output is returned; the Describe text appears only in the exception.
    return result.out;
}
