// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

#include <string>

#include "tests/e2e/x_window_queries.h"

// Real input events through the X server's test extension (xdotool), as a
// user's mouse and keyboard would give them. Throws std::runtime_error when
// xdotool fails.
class XInput final {
public:
    static constexpr int kLeftButton = 1;
    static constexpr int kRightButton = 3;
    static constexpr int kWheelUp = 4;
    static constexpr int kWheelDown = 5;

    explicit XInput(std::string display) : m_display(std::move(display)) {}

    // Moves the pointer to `at` (screen coordinates) and clicks `button`.
    void Click(QPoint at, int button = kLeftButton) const;
    // Gives `window` the input focus and presses and releases `key`.
    void Key(XWindowId window, const std::string& key) const;
    // Presses and releases `key` for whoever takes the keyboard now (an
    // open popup grabs it).
    void Press(const std::string& key) const;

private:
    std::string m_display;
};
