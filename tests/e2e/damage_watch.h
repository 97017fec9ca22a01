// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/x_window_queries.h"

class ChildProcess;

// The times at which the X server saw a window's contents drawn, logged by
// the damage_log tool from the moment the object is made until it goes.
class DamageWatch final {
public:
    // Starts watching; the log is kept in `logPath`. Throws
    // std::runtime_error when the watch does not begin.
    DamageWatch(const std::string& display, XWindowId window, std::string logPath);
    ~DamageWatch();
    DamageWatch(const DamageWatch&) = delete;
    DamageWatch& operator=(const DamageWatch&) = delete;

    // Every drawing seen so far, oldest first.
    std::vector<std::chrono::steady_clock::time_point> Times() const;

private:
    std::string m_logPath;
    std::unique_ptr<ChildProcess> m_process;
};
