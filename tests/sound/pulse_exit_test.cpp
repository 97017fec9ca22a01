// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/child_environment.h"
#include "tests/support/child_process.h"
#include "tests/support/pulse_daemon.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;

const char* const kProbe = ZAWIRAK_SOUND_EXIT_PROBE;
constexpr std::chrono::milliseconds kExitLimit = 20s;

// A program that ends with its capture device and buffer unreleased and
// capturing must end cleanly: status 0 and nothing on standard error (the
// sanitizers of an instrumented build report there, and make the status
// non-zero).
class PulseExit : public ::testing::TestWithParam<const char*> {
protected:
    // The probe in this process's environment, told to use the daemon; its
    // input and output piped, its standard error kept.
    ChildSpec Probe(const std::string& mode) const
    {
        return ChildSpec { .argv = { kProbe, mode },
                           .env = ChildEnvironment::Inherited().Set("PULSE_SERVER", daemon.Server()).Entries(),
                           .pipeInput = true,
                           .pipeOutput = true,
                           .collectErrors = true };
    }

    // Waits for the probe's end: it must come in time, with status 0.
    static void ExpectCleanExit(ChildProcess& probe, const std::string& context)
    {
        const std::optional<ExitStatus> status = probe.WaitFor(kExitLimit);
        ASSERT_TRUE(status.has_value()) << context << "the probe did not end";
        EXPECT_TRUE(status->ExitedWith(0)) << context << status->Describe();
        EXPECT_EQ(probe.Errors(), "") << context;
    }

    PulseDaemon daemon { { "--tone", "441" } };
};

TEST_P(PulseExit, EndsCleanlyWithoutReleasing)
{
    for (int round = 0; round < 3; ++round) {
        ChildProcess probe(Probe(GetParam()));
        ExpectCleanExit(probe, "round " + std::to_string(round) + ": ");
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PulseExit, ::testing::Values("started", "running", "locked"));

TEST_F(PulseExit, EndsCleanlyAfterTheServerHasGone)
{
    ChildProcess probe(Probe("waiting"));
    std::string line;
    ASSERT_TRUE(probe.ReadLine(line, 10s));
    ASSERT_EQ(line, "started");
    ASSERT_TRUE(daemon.Run("kill").Succeeded());
    probe.WriteLine("go");
    ExpectCleanExit(probe, "");
}

} // namespace
