// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/e2e_limits.h"

using XWindowId = unsigned long;

// Size hints as the window asks the window manager for them.
struct SizeHints {
    std::optional<QSize> minimum;
    std::optional<QSize> maximum;
};

// What the window asks of a window manager's decorations and functions
// (_MOTIF_WM_HINTS); empty when it does not say.
struct MotifHints {
    // With this bit the functions listed are the ones taken away.
    static constexpr unsigned long kFunctionAllBut = 0x01;
    static constexpr unsigned long kFunctionResize = 0x02;
    static constexpr unsigned long kFunctionMinimize = 0x08;
    static constexpr unsigned long kFunctionMaximize = 0x10;
    static constexpr unsigned long kDecorationResizeHandles = 0x04;
    static constexpr unsigned long kDecorationMinimize = 0x20;
    static constexpr unsigned long kDecorationMaximize = 0x40;

    unsigned long flags { 0 };
    unsigned long functions { 0 };
    unsigned long decorations { 0 };
};

// What the X server tells about windows (xdotool, xprop).
class XWindowQueries final {
public:
    explicit XWindowQueries(std::string display) : m_display(std::move(display)) {}

    // Mapped windows whose name or class (`field`: "--name" or "--class")
    // matches the regular expression `pattern`, case-insensitively.
    std::vector<XWindowId> VisibleWindows(const std::string& field, const std::string& pattern) const;
    // Waits at most `limit` for a mapped window whose name matches `pattern`.
    std::vector<XWindowId> WaitForWindows(const std::string& pattern,
                                          std::chrono::milliseconds limit = e2e::kReactionLimit) const;
    // The window's place on the screen and size; empty once it is gone.
    std::optional<QRect> Geometry(XWindowId window) const;
    std::string Name(XWindowId window) const;
    // The id of the process that made the window, as it says itself
    // (_NET_WM_PID). Throws std::runtime_error when it does not say.
    long ProcessId(XWindowId window) const;
    // xprop's text for the named properties of the window.
    std::string Properties(XWindowId window, const std::vector<std::string>& names) const;
    SizeHints NormalHints(XWindowId window) const;
    std::optional<MotifHints> Motif(XWindowId window) const;
    QSize ScreenSize() const;

private:
    std::string m_display;
};
