// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "tests/support/child_process.h"

// A private desktop session's buses as a screen reader meets them: a D-Bus
// session bus (dbus-daemon with the system's session configuration) and
// at-spi2-core's accessibility bus launcher on it, for one X display. The
// launcher starts the accessibility bus and, on it, the AT-SPI registry.
// Accessibility stays off until a screen reader switches it on. Both end
// when the object goes (each with whatever it started), or after
// `lifetime`.
class AccessibilityBus final {
public:
    // Throws std::runtime_error when the session bus does not come up.
    AccessibilityBus(const std::string& display, const std::string& artefacts, std::chrono::seconds lifetime);
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    // The session bus's DBUS_SESSION_BUS_ADDRESS.
    const std::string& SessionBus() const { return m_address; }

private:
    std::unique_ptr<ChildProcess> m_sessionBus;
    std::unique_ptr<ChildProcess> m_launcher;
    std::string m_address;
};
