#include "pulse_capture_fixture.h"
#include "stderr_capture.h"

#include <csignal>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Creation must fail with DSERR_NODRIVER, leave no device, print nothing,
// and give up within the connection's bound of two seconds (plus slack).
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
    EXPECT_LT(seconds, 4.0);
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

TEST_F(PulseCaptureTest, CreationGivesUpOnAServerThatDoesNotAnswer)
{
    const pid_t pid = daemon.Pid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    ExpectQuietFailure();
    kill(pid, SIGCONT);
}

TEST_F(PulseCaptureTest, BufferCreationFailsWhenTheServerHasGone)
{
    ASSERT_EQ(DirectSoundCaptureCreate(nullptr, &device, nullptr), S_OK);
    ASSERT_TRUE(daemon.Run("kill").Succeeded());
    Pause(200);
    buffer = reinterpret_cast<IDirectSoundCaptureBuffer*>(1);
    const HRESULT result = device->CreateCaptureBuffer(&desc, &buffer, nullptr);
    EXPECT_TRUE(FAILED(result));
    EXPECT_NE(result, E_INVALIDARG) << "the description was right";
    EXPECT_EQ(buffer, nullptr);
}

// The server dies while the ring is being filled: the ring keeps its last
// contents and every access goes on answering from them.
TEST_F(PulseCaptureTest, RingKeepsItsLastContentsWhenTheServerDies)
{
    Open();
    Pause(500);
    ASSERT_TRUE(daemon.Run("kill").Succeeded());
    Pause(300);
    const LockedRing first = Read();
    ASSERT_EQ(first.lockResult, S_OK);
    ASSERT_EQ(first.positionResult, S_OK);
    ASSERT_EQ(first.bytes.size(), kRingBytes);
    EXPECT_NE(first.bytes, std::vector<BYTE>(kRingBytes, 128)) << "the tone captured before stays";

    Pause(300);
    const LockedRing later = Read();
    EXPECT_EQ(later.lockResult, S_OK);
    EXPECT_EQ(later.positionResult, S_OK);
    EXPECT_EQ(later.bytes, first.bytes);
    EXPECT_EQ(later.readPosition, first.readPosition);

    EXPECT_TRUE(FAILED(buffer->Start(DSCBSTART_LOOPING))) << "a start cannot reach the server";
    EXPECT_EQ(Read().bytes, first.bytes);
}

} // namespace
