#include "child_process.h"
#include "private_pulse_daemon.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const kProbe = ZAWIRAK_SOUND_EXIT_PROBE;

// A program that ends with its capture device and buffer unreleased and
// capturing must end cleanly: status 0 and nothing on standard error (the
// sanitizers of an instrumented build report there, and make the status
// non-zero).
class PulseExit : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { ASSERT_TRUE(daemon.IsReady()) << "the private PulseAudio daemon did not start"; }

    std::vector<std::string> Environment() const { return { "PULSE_SERVER=" + daemon.Server() }; }

    CPrivatePulseDaemon daemon { "--tone 441" };
};

TEST_P(PulseExit, EndsCleanlyWithoutReleasing)
{
    for (int round = 0; round < 3; ++round) {
        CChildProcess probe(kProbe, { GetParam() }, Environment());
        ASSERT_TRUE(probe.IsRunning());
        EXPECT_EQ(probe.Wait(20000), 0) << "round " << round;
        EXPECT_EQ(probe.Errors(), "") << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PulseExit, ::testing::Values("started", "running", "locked"));

TEST_F(PulseExit, EndsCleanlyAfterTheServerHasGone)
{
    CChildProcess probe(kProbe, { "waiting" }, Environment());
    std::string line;
    ASSERT_TRUE(probe.ReadLine(line, 10000));
    ASSERT_EQ(line, "started");
    ASSERT_TRUE(daemon.Run("kill"));
    probe.WriteLine("go");
    EXPECT_EQ(probe.Wait(20000), 0);
    EXPECT_EQ(probe.Errors(), "");
}

} // namespace
