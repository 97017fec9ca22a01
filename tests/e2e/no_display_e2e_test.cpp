// SPDX-License-Identifier: GPL-3.0-or-later
// The program started where there is no graphical session: one sentence on
// standard error and exit code 1, no abort and no crash.

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/child_environment.h"
#include "tests/support/command.h"
#include "tests/e2e/e2e_limits.h"
#include "tests/e2e/e2e_paths.h"
#include "tests/e2e/free_display.h"
#include "tests/e2e/runtime_dir.h"

namespace {

// One way of starting without a usable graphical session; `name` also becomes the test's suffix
// through the INSTANTIATE lambda.
struct SessionCase {
    const char* name;
    // Filled in with the environment the program gets.
    void (*prepare)(ChildEnvironment& env);
};

// GoogleTest picks up this overload, so a failing case is shown by its name rather than as raw
// bytes.
void PrintTo(const SessionCase& session, std::ostream* out)
{
    *out << session.name;
}

// The cases differ only in the variables that `prepare` sets; "NothingNamed" adds nothing beyond
// what the test itself sets.
const SessionCase kSessions[] = {
    { "NothingNamed", [](ChildEnvironment&) {} },
    { "UnusedX11Display", [](ChildEnvironment& env) { env.Set("DISPLAY", UnusedDisplay()); } },
    { "UnusedX11DisplayWithXcb",
      [](ChildEnvironment& env) { env.Set("DISPLAY", UnusedDisplay()).Set("QT_QPA_PLATFORM", "xcb"); } },
    { "UnusedX11DisplayAndAbsentWaylandCompositor",
      [](ChildEnvironment& env) {
          // The Wayland cases point XDG_RUNTIME_DIR at the private directory, where no socket with
          // the absent compositor's name exists.
          env.Set("DISPLAY", UnusedDisplay())
              .Set("WAYLAND_DISPLAY", "zawirak-e2e-absent")
              .Set("XDG_RUNTIME_DIR", PrivateRuntimeDir());
      } },
    { "AbsentWaylandCompositor",
      [](ChildEnvironment& env) {
          env.Set("WAYLAND_DISPLAY", "zawirak-e2e-absent").Set("XDG_RUNTIME_DIR", PrivateRuntimeDir());
      } },
    { "AbsentWaylandSession",
      [](ChildEnvironment& env) {
          env.Set("WAYLAND_DISPLAY", "zawirak-e2e-absent")
              .Set("XDG_SESSION_TYPE", "wayland")
              .Set("XDG_RUNTIME_DIR", PrivateRuntimeDir());
      } },
};

// Splits on '\n'; getline yields no empty piece after a final newline, so "No graphical
// session.\n" gives one line and "" gives none.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

class NoDisplayE2ETest : public ::testing::TestWithParam<SessionCase> {};

TEST_P(NoDisplayE2ETest, SaysSoInOneSentenceAndExitsWithOne)
{
    ChildEnvironment env;
    // Sound goes to a socket path under the private runtime directory that nothing here creates,
    // so the program cannot reach any running sound server.
    env.Set("PULSE_SERVER", "unix:" + PrivateRuntimeDir() + "/no-sound-server/native");
    GetParam().prepare(env);
    const CommandResult run = RunCommand({ e2e::kProgram }, env.Entries(), e2e::kReactionLimit);

    // An empty status means the program was still running when kReactionLimit ran out.
    ASSERT_TRUE(run.status.has_value()) << "the program did not end";
    EXPECT_TRUE(run.status->ExitedWith(1)) << run.status->Describe();
    EXPECT_EQ(run.out, "");
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 1u) << "stderr:\n" << run.err;
    const std::string& sentence = lines.front();
    EXPECT_NE(sentence.find("graphical"), std::string::npos) << sentence;
    // The single line must end with a full stop and must carry none of the crash or Qt platform
    // plugin words below.
    EXPECT_EQ(sentence.back(), '.') << sentence;
    for (const char* word : { "Aborted", "core", "qt.qpa", "plugin" })
        EXPECT_EQ(sentence.find(word), std::string::npos) << sentence;
}

INSTANTIATE_TEST_SUITE_P(Sessions, NoDisplayE2ETest, ::testing::ValuesIn(kSessions),
                         [](const auto& info) { return std::string(info.param.name); });
