// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/command.h"
#include "tests/e2e/e2e_limits.h"

// Runs an X client (xdotool, xprop, the screen grabber) against `display`.
CommandResult RunOnDisplay(const std::string& display, const std::vector<std::string>& argv,
                           std::chrono::milliseconds limit = e2e::kCommandLimit);

// The same, throwing std::runtime_error when the command fails.
std::string CheckedRunOnDisplay(const std::string& display, const std::vector<std::string>& argv,
                                std::chrono::milliseconds limit = e2e::kCommandLimit);
