// SPDX-License-Identifier: GPL-3.0-or-later
// Capture started before the server can serve it: no server at all, a
// server without a capture source, a server that denies the client access.
// Opening and starting succeed at once and print nothing, the ring keeps
// time with silence, the connection is tried again at the reconnect pace,
// and the sound is read soon after the server can give it, without a second
// start.

#include "pulse_capture_fixture.h"
#include "stderr_capture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kToneHz = 441;
// From the moment the server could give the sound to the moment it holds
// the capture's recording stream.
constexpr double kPickUpLimitSeconds = 1.5;
// The stream's first block may come up to two seconds later: a null sink's
// monitor hands a new client its first two seconds in one piece.
constexpr double kToneLimitSeconds = kPickUpLimitSeconds + 2.5;
// How long the server stays unusable after the start: several retries.
constexpr int kUnusableMilliseconds = 2000;

enum class Trouble { NoServer, NoSource, AccessDenied };

std::ostream& operator<<(std::ostream& out, Trouble trouble)
{
    switch (trouble) {
    case Trouble::NoServer:
        return out << "NoServer";
    case Trouble::NoSource:
        return out << "NoSource";
    case Trouble::AccessDenied:
        return out << "AccessDenied";
    }
    return out;
}

std::vector<std::string> DaemonOptions(Trouble trouble)
{
    switch (trouble) {
    case Trouble::NoServer:
        return { "--tone", std::to_string(kToneHz) };
    case Trouble::NoSource:
        return { "--no-source" };
    case Trouble::AccessDenied:
        return { "--refuse", "--tone", std::to_string(kToneHz) };
    }
    return {};
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

class PulseLateServerTest : public PulseCaptureTest, public ::testing::WithParamInterface<Trouble> {
protected:
    PulseLateServerTest()
        : PulseCaptureTest(DaemonOptions(GetParam()))
    {
    }

    // The server is made unusable before the capture is opened.
    void SetUp() override
    {
        PulseCaptureTest::SetUp();
        switch (GetParam()) {
        case Trouble::NoServer:
            daemon.Kill();
            break;
        case Trouble::NoSource:
            break;
        case Trouble::AccessDenied:
            // A cookie of the right size that the server does not know.
            WriteFile(ClientCookie(), std::string(256, 'x'));
            setenv("PULSE_COOKIE", ClientCookie().c_str(), 1);
            break;
        }
    }

    void TearDown() override
    {
        PulseCaptureTest::TearDown();
        unsetenv("PULSE_COOKIE");
    }

    // Returns once the server can give the tone.
    void MakeUsable()
    {
        switch (GetParam()) {
        case Trouble::NoServer:
            // On the socket of the one that was killed; returns once its
            // source delivers.
            daemon.Checked("start", { "--lifetime", "120", "--tone", std::to_string(kToneHz) });
            break;
        case Trouble::NoSource:
            daemon.Checked("add-source", { "late", std::to_string(kToneHz) });
            daemon.Checked("default-source", { "late" });
            break;
        case Trouble::AccessDenied:
            WriteFile(ClientCookie(), ReadFile(Trimmed(daemon.Run("cookie").out)));
            break;
        }
    }

    // How many clients the server has denied access so far.
    int Denials() const
    {
        const std::string log = ReadFile(daemon.Directory() + "/daemon.log");
        int denials = 0;
        for (std::size_t at = log.find("Denied access"); at != std::string::npos; at = log.find("Denied access", at + 1))
            ++denials;
        return denials;
    }

    std::string ClientCookie() const { return daemon.Directory() + "/client-cookie"; }

    static std::string Trimmed(const std::string& line) { return line.substr(0, line.find('\n')); }
};

TEST_P(PulseLateServerTest, OpensQuietlyKeepsTimeAndReadsTheServerOnceItCan)
{
    CStderrCapture errors;
    const Clock::time_point start = Clock::now();
    Open();
    const double opened = SecondsSince(start);
    EXPECT_LT(opened, 1.0) << "opening waited for the server";

    Pause(kUnusableMilliseconds);
    const LockedRing quiet = Read();
    EXPECT_TRUE(AllSilence(quiet)) << "the ring holds something other than silence";
    Pause(300);
    EXPECT_NE(Read().readPosition, quiet.readPosition) << "the ring does not keep time";
    if (GetParam() == Trouble::AccessDenied) {
        // The first attempt at once, then one every half second.
        const int denials = Denials();
        std::cout << "[ measured ] attempts denied in " << kUnusableMilliseconds / 1000.0 << " s: " << denials << "\n";
        EXPECT_GE(denials, 2) << "a denied client must ask again";
        EXPECT_LE(denials, 6) << "a denied client asks more than twice a second";
    }

    MakeUsable();
    const Clock::time_point usable = Clock::now();
    const double recording = SecondsUntilRecordings(1, kPickUpLimitSeconds);
    Report("server usable until the capture records from it", recording);
    EXPECT_GE(recording, 0.0) << "the capture did not record from the server within " << kPickUpLimitSeconds << " s";
    const double heard = SecondsUntil([](const LockedRing& ring) { return NewestIsTone(ring, kToneHz); }, 5.0);
    Report("server usable until its tone is read", heard < 0.0 ? heard : SecondsSince(usable));
    ASSERT_GE(heard, 0.0) << "the server's sound was never read";
    EXPECT_LE(SecondsSince(usable), kToneLimitSeconds);
    EXPECT_EQ(Recordings(), 1) << "one recording stream after the failed attempts";
    EXPECT_EQ(errors.Finish(), "") << "attempts that fail print nothing";
}

INSTANTIATE_TEST_SUITE_P(Troubles, PulseLateServerTest,
                         ::testing::Values(Trouble::NoServer, Trouble::NoSource, Trouble::AccessDenied),
                         ::testing::PrintToStringParamName());

} // namespace
