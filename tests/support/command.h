// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

// The outcome of a short external command.
struct CommandResult {
    // Empty when the command did not end within its limit and was killed.
    std::optional<ExitStatus> status;
    std::string out;
    std::string err;

    bool Succeeded() const { return status && status->ExitedWith(0); }
    std::string Describe() const;
};

// Runs `argv` under timeout(1) with the complete environment `env`, waits at
// most `limit` (plus a little grace for timeout's own kill) and collects its
// standard output and error.
CommandResult RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         std::chrono::milliseconds limit);
