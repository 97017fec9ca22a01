// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/accessibility_bus.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/e2e/runtime_dir.h"
#include "tests/support/child_environment.h"

namespace {

constexpr std::chrono::milliseconds kStartLimit(10000);
constexpr const char* kLauncher = "/usr/libexec/at-spi-bus-launcher";

int OpenLog(const std::string& path)
{
    return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

std::vector<std::string> Limited(std::chrono::seconds lifetime, std::vector<std::string> command)
{
    command.insert(command.begin(), { "timeout", "-k", "5", std::to_string(lifetime.count()) });
    return command;
}

} // namespace

AccessibilityBus::AccessibilityBus(const std::string& display, const std::string& artefacts,
                                   std::chrono::seconds lifetime)
{
    ChildEnvironment env;
    env.Set("DISPLAY", display).Set("XDG_RUNTIME_DIR", PrivateRuntimeDir());

    // The bus prints its address once it listens.
    const int busLog = OpenLog(artefacts + "/session-bus.log");
    ChildSpec bus { Limited(lifetime, { "dbus-daemon", "--session", "--nofork", "--print-address=1" }),
                    env.Entries(), -1, busLog, -1 };
    bus.pipeOutput = true;
    m_sessionBus = std::make_unique<ChildProcess>(bus);
    if (busLog != -1)
        close(busLog);
    if (!m_sessionBus->ReadLine(m_address, kStartLimit) || m_address.empty())
        throw std::runtime_error("the session bus did not come up; see " + artefacts + "/session-bus.log");

    env.Set("DBUS_SESSION_BUS_ADDRESS", m_address);
    const int launcherLog = OpenLog(artefacts + "/at-spi-bus-launcher.log");
    m_launcher = std::make_unique<ChildProcess>(
        ChildSpec { Limited(lifetime, { kLauncher, "--launch-immediately" }), env.Entries(), launcherLog,
                    launcherLog, -1 });
    if (launcherLog != -1)
        close(launcherLog);
}

AccessibilityBus::~AccessibilityBus()
{
    // The launcher first, with the accessibility bus and the registry in
    // its process group, then the session bus with the services it
    // started: stopped even when the first process of the group has
    // already ended by itself.
    m_launcher->Stop();
    m_sessionBus->Stop();
}
