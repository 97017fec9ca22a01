// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "tests/support/child_process.h"
#include "tests/e2e/e2e_limits.h"
#include "tests/e2e/x_window_queries.h"

// How to start the tuner: its X display, the sound server it is to use, the
// file that takes its standard output and error, how long it may run
// before it is ended from outside, and the D-Bus session bus of its desktop
// session (empty: none).
struct TunerLaunch {
    std::string display;
    std::string pulseServer;
    std::string logPath;
    std::chrono::seconds lifetime;
    std::string sessionBus;
};

// The real program, started on a private display, and its main window.
class TunerProgram final {
public:
    static constexpr int kClientWidth = 240;
    static constexpr int kClientHeight = 180;

    // Starts the program and waits for its window. Throws std::runtime_error
    // when no window appears.
    explicit TunerProgram(const TunerLaunch& launch);
    ~TunerProgram();
    TunerProgram(const TunerProgram&) = delete;
    TunerProgram& operator=(const TunerProgram&) = delete;

    XWindowId Window() const { return m_window; }
    // The window's place and size on the screen, as it opened.
    const QRect& Frame() const { return m_frame; }
    // The client area sits at the bottom of the window, under the menu bar.
    QRect ClientRect() const;
    QPoint ToScreen(QPoint client) const { return ClientRect().topLeft() + client; }
    QImage ClientArea(const QImage& screen) const { return screen.copy(ClientRect()); }

    bool Running() { return m_process->Running(); }
    std::optional<ExitStatus> WaitForExit(std::chrono::milliseconds limit = e2e::kReactionLimit)
    {
        return m_process->WaitFor(limit);
    }

private:
    std::unique_ptr<ChildProcess> m_process;
    XWindowId m_window { 0 };
    QRect m_frame;
};
