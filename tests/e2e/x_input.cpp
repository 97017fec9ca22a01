// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/x_input.h"

#include "tests/e2e/x_command.h"

void XInput::Click(QPoint at, int button) const
{
    // Moving and clicking in one xdotool run chains the two commands, so the click happens at the
    // new pointer position.
    CheckedRunOnDisplay(m_display, { "xdotool", "mousemove", std::to_string(at.x()), std::to_string(at.y()), "click",
                                     std::to_string(button) });
}

void XInput::Key(XWindowId window, const std::string& key) const
{
    // --sync makes xdotool wait until the focus change has taken effect before it sends the key.
    CheckedRunOnDisplay(m_display, { "xdotool", "windowfocus", "--sync", std::to_string(window), "key", key });
}

void XInput::Press(const std::string& key) const
{
    // No window is named, so the key goes to whatever holds the keyboard focus or grab at that
    // moment.
    CheckedRunOnDisplay(m_display, { "xdotool", "key", key });
}
