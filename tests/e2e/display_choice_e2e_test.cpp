// SPDX-License-Identifier: GPL-3.0-or-later
// The display server the program takes when the user names no toolkit
// platform: the X server wherever there is one, in a Wayland session with
// XWayland too, straight away (no attempt at Wayland to warn about), and its
// window there carries the class its desktop entry names.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/child_environment.h"
#include "tests/support/child_process.h"
#include "tests/e2e/e2e_limits.h"
#include "tests/e2e/e2e_paths.h"
#include "tests/e2e/runtime_dir.h"
#include "tests/e2e/x_server.h"
#include "tests/e2e/x_window_queries.h"

namespace {

struct SessionCase {
    const char* name;
    // Fills in the session's variables, given the X server's display.
    void (*prepare)(ChildEnvironment& env, const std::string& display);
};

void PrintTo(const SessionCase& session, std::ostream* out)
{
    *out << session.name;
}

const SessionCase kSessions[] = {
    { "X11Session",
      [](ChildEnvironment& env, const std::string& display) {
          env.Set("DISPLAY", display).Set("XDG_SESSION_TYPE", "x11");
      } },
    // A compositor's session in which the toolkit on its own would go to
    // Wayland first.
    { "WaylandSessionWithXWayland",
      [](ChildEnvironment& env, const std::string& display) {
          env.Set("DISPLAY", display)
              .Set("WAYLAND_DISPLAY", "zawirak-e2e-absent")
              .Set("XDG_SESSION_TYPE", "wayland")
              .Set("XDG_CURRENT_DESKTOP", "KDE");
      } },
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

class DisplayChoiceE2ETest : public ::testing::TestWithParam<SessionCase> {};

TEST_P(DisplayChoiceE2ETest, OpensOnTheXServerWithTheEntrysWindowClassAndSaysNothing)
{
    const std::string artefacts = std::string(e2e::kOutputRoot) + "/DisplayChoice." + GetParam().name;
    std::filesystem::remove_all(artefacts);
    std::filesystem::create_directories(artefacts);
    XServer server(artefacts + "/xvfb.log", e2e::kLifetime);

    ChildEnvironment env;
    env.Set("XDG_RUNTIME_DIR", PrivateRuntimeDir())
        .Set("PULSE_SERVER", "unix:" + PrivateRuntimeDir() + "/no-sound-server/native");
    GetParam().prepare(env, server.Display());
    const std::string logPath = artefacts + "/zawirak.log";
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_NE(log, -1) << logPath;
    ChildProcess program(ChildSpec {
        { "timeout", "-k", "5", std::to_string(e2e::kLifetime.count()), e2e::kProgram }, env.Entries(), log, log, -1 });
    close(log);

    const XWindowQueries queries(server.Display());
    const std::vector<XWindowId> windows = queries.WaitForWindows("^ZaWiRaK$");
    ASSERT_EQ(windows.size(), 1u) << "output:\n" << ReadFile(logPath);
    // Instance: the program file's name; class: the entry's StartupWMClass.
    EXPECT_NE(queries.Properties(windows.front(), { "WM_CLASS" })
                  .find("WM_CLASS(STRING) = \"zawirak\", \"" ZAWIRAK_E2E_WINDOW_CLASS "\""),
              std::string::npos)
        << queries.Properties(windows.front(), { "WM_CLASS" });

    program.Stop();
    EXPECT_EQ(ReadFile(logPath), "");
}

INSTANTIATE_TEST_SUITE_P(Sessions, DisplayChoiceE2ETest, ::testing::ValuesIn(kSessions),
                         [](const auto& info) { return std::string(info.param.name); });
