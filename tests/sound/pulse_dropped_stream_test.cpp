// SPDX-License-Identifier: GPL-3.0-or-later
// A recording stream that the capture lets go of while the server is still
// making it: the server must not keep it. The server is hung while the
// stream is asked for, so that it is still being made when it is let go.

#include "pulse_capture_fixture.h"

#include <future>

namespace {

constexpr int kSecondToneHz = 220;
// Long enough for the server to make, and the capture to end, a stream.
constexpr double kSettleLimitSeconds = 3.0;

class PulseDroppedStreamTest : public PulseCaptureTest {
protected:
    // A started buffer whose stream is live, then released: the connection
    // is up, and the server holds no stream.
    void ConnectWithoutStream()
    {
        Open();
        ASSERT_TRUE(WaitForFirstBlock());
        buffer->Release();
        buffer = nullptr;
        ASSERT_GE(SecondsUntilRecordings(0, kSettleLimitSeconds), 0.0) << "a released buffer's stream stays";
    }

    // A new buffer started while the server is hung: its stream is asked
    // for, and no answer comes.
    void StartWhileHung()
    {
        ASSERT_TRUE(daemon.Run("hang").Succeeded());
        ASSERT_EQ(device->CreateCaptureBuffer(&desc, &buffer, nullptr), S_OK);
        ASSERT_EQ(buffer->Start(DSCBSTART_LOOPING), S_OK);
        Pause(200); // the request has left
    }
};

TEST_F(PulseDroppedStreamTest, ABufferReleasedWhileItsStreamIsMadeLeavesNoStream)
{
    ConnectWithoutStream();
    StartWhileHung();
    buffer->Release();
    buffer = nullptr;
    ASSERT_TRUE(daemon.Run("resume").Succeeded());

    // The server makes the stream it was asked for; the capture ends it.
    const double ended = SecondsUntilRecordings(0, kSettleLimitSeconds);
    Report("server resumed until the released buffer's stream is gone", ended);
    EXPECT_GE(ended, 0.0) << "the stream records with no owner";
    Pause(500);
    EXPECT_EQ(Recordings(), 0);
}

TEST_F(PulseDroppedStreamTest, ADefaultSourceChangedWhileTheStreamIsMadeLeavesOneStreamOnIt)
{
    ASSERT_TRUE(daemon.Run("add-source", { "second", std::to_string(kSecondToneHz) }).Succeeded());
    ConnectWithoutStream();
    StartWhileHung();
    // Asked for while the server is hung, done once it goes on.
    std::future<CommandResult> changed =
        std::async(std::launch::async, [this] { return daemon.Run("default-source", { "second" }); });
    Pause(200);
    ASSERT_TRUE(daemon.Run("resume").Succeeded());
    ASSERT_TRUE(changed.get().Succeeded());

    const double heard = SecondsUntil([](const LockedRing& ring) { return NewestIsTone(ring, kSecondToneHz); }, 5.0);
    Report("server resumed until the new default source's tone is read", heard);
    EXPECT_GE(heard, 0.0) << "the capture stayed on the old default source";
    EXPECT_GE(SecondsUntilRecordings(1, kSettleLimitSeconds), 0.0);
    Pause(500);
    EXPECT_EQ(Recordings(), 1) << "a stream was left behind";
}

} // namespace
