// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/tuner_program.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/child_environment.h"
#include "tests/e2e/e2e_paths.h"
#include "tests/e2e/runtime_dir.h"

namespace {

// Popups carry the program's name too, so only a window named exactly this is the main window.
constexpr const char* kCaption = "ZaWiRaK";

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::unique_ptr<ChildProcess> Start(const TunerLaunch& launch)
{
    ChildEnvironment env;
    env.Set("DISPLAY", launch.display)
        .Set("QT_QPA_PLATFORM", "xcb")
        .Set("XDG_RUNTIME_DIR", PrivateRuntimeDir())
        .Set("PULSE_SERVER", launch.pulseServer);
    // Only a non-empty bus address is set.
    if (!launch.sessionBus.empty())
        env.Set("DBUS_SESSION_BUS_ADDRESS", launch.sessionBus);
    // One descriptor takes both standard output and error, so the log holds them interleaved in
    // order.
    const int log = open(launch.logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    auto process = std::make_unique<ChildProcess>(ChildSpec {
        { "timeout", "-k", "5", std::to_string(launch.lifetime.count()), e2e::kProgram }, env.Entries(), log, log, -1 });
    if (log != -1)
        close(log);
    return process;
}

} // namespace

TunerProgram::TunerProgram(const TunerLaunch& launch) : m_process(Start(launch))
{
    const XWindowQueries queries(launch.display);
    // The search ignores case, and the popups are named after the program:
    // only the window whose name is exactly the caption counts.
    for (XWindowId window : queries.WaitForWindows(std::string("^") + kCaption + "$"))
        if (queries.Name(window) == kCaption)
            m_window = window;
    if (m_window == 0)
        throw std::runtime_error("the tuner's window did not appear; its output:\n" + ReadFile(launch.logPath));
    const std::optional<QRect> frame = queries.Geometry(m_window);
    if (!frame)
        throw std::runtime_error("the tuner's window has no geometry");
    m_frame = *frame;
}

TunerProgram::~TunerProgram() = default;

QRect TunerProgram::ClientRect() const
{
    // bottom() is the last row, so bottom() + 1 is the row below the frame: for a frame at top 0
    // and 220 high, the client area spans rows 40 to 219, 240 wide.
    return QRect(m_frame.left(), m_frame.bottom() + 1 - kClientHeight, kClientWidth, kClientHeight);
}
