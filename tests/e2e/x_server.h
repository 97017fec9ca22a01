// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "tests/support/child_process.h"

// A private X server (Xvfb) on a display number of its own choosing, with no
// window manager, no TCP and a fixed screen. Ended when the object goes.
class XServer final {
public:
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;

    // Starts the server and waits until it accepts connections; its output
    // goes to `logPath`. It ends itself after `lifetime`. Throws
    // std::runtime_error when it does not come up.
    XServer(const std::string& logPath, std::chrono::seconds lifetime);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":N"
    const std::string& Display() const { return m_display; }
    bool Running() { return m_process->Running(); }

private:
    std::unique_ptr<ChildProcess> m_process;
    std::string m_display;
};
