// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

namespace e2e {

using namespace std::chrono_literals;

// Every process a test starts ends itself after this long, even when the
// test itself is killed before it can stop them.
constexpr std::chrono::seconds kLifetime = 120s;

// How long a short external command (xdotool, xprop, a screen grab) may take.
constexpr std::chrono::milliseconds kCommandLimit = 5s;

// How long the program, a window or a popup may take to appear or to react.
constexpr std::chrono::milliseconds kReactionLimit = 5s;

} // namespace e2e
