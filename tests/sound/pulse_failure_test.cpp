// SPDX-License-Identifier: GPL-3.0-or-later
#include "pulse_capture_fixture.h"
#include "stderr_capture.h"

#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

// Creation must fail with DSERR_NODRIVER, leave no device, print nothing,
// and not wait: a refusal comes at once.
void ExpectQuietFailure()
{
    IDirectSoundCapture* device = reinterpret_cast<IDirectSoundCapture*>(1);
    CStderrCapture errors;
    const Clock::time_point start = Clock::now();
    const HRESULT result = DirectSoundCaptureCreate(nullptr, &device, nullptr);
    const double seconds = SecondsSince(start);
    const std::string printed = errors.Finish();
    EXPECT_EQ(result, DSERR_NODRIVER);
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(printed, "");
    EXPECT_LT(seconds, 1.0);
}

TEST(PulseWithoutServer, CreationFailsQuietly)
{
    char dir[] = "/tmp/zawirak-no-server-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    setenv("PULSE_SERVER", (std::string("unix:") + dir + "/native").c_str(), 1);
    ExpectQuietFailure();
    ExpectQuietFailure(); // and again: nothing was left behind that changes it
    rmdir(dir);
}

class PulseWithoutSource : public PulseCaptureTest {
protected:
    PulseWithoutSource()
        : PulseCaptureTest({ "--no-source" })
    {
    }
};

TEST_F(PulseWithoutSource, CreationFailsQuietly)
{
    ExpectQuietFailure();
}

} // namespace
