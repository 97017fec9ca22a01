// SPDX-License-Identifier: GPL-3.0-or-later
// The real program through the sound server's troubles: a server killed
// and replaced while tuning runs, another default source, a server replaced
// while tuning is stopped, and a server that hangs. The tuner comes back to
// the live sound by itself, shows honest silence meanwhile, and its window
// never waits for the server.

#include <chrono>
#include <iostream>
#include <thread>

#include "tests/e2e/sound_session.h"

using namespace sound_session;

namespace {

// 147 Hz: string D, read in automatic mode.
constexpr int kSecondToneHz = 147;
// How soon the display must show the quiet input once the server has gone:
// a ring length of silence, and a tick.
constexpr std::chrono::milliseconds kQuietLimit = 1500ms;
// How soon a new server's sound must show, once it is up.
constexpr std::chrono::milliseconds kNewServerLimit = 5s;
// How soon a new default source's sound must show.
constexpr std::chrono::milliseconds kNewSourceLimit = 3s;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Report(const std::string& what, double seconds)
{
    std::cout << "[ measured ] " << what << ": " << seconds << " s\n";
}

} // namespace

class SoundRecoveryE2ETest : public SoundSession {
protected:
    // A grey needle and dark lamps: the input is quiet.
    static bool ShowsQuiet(const QImage& client)
    {
        return TraceNeedle(client, kIdleNeedle).pixels >= kFewestNeedlePixels &&
               TraceNeedle(client, kSignalNeedle).pixels == 0 && Lamps(client) == LampsAt(0);
    }

    // The second tone read live: the white needle, lit lamps and the
    // automatic string D.
    bool ReadsStringD(const QImage& client)
    {
        return TraceNeedle(client, kSignalNeedle).pixels >= kFewestNeedlePixels &&
               Lamps(client) == LampsAt(kToneLevel) && StatusShows(client, " Auto struna D");
    }

    void ExpectStringD(const QImage& client)
    {
        EXPECT_GE(TraceNeedle(client, kSignalNeedle).pixels, kFewestNeedlePixels);
        EXPECT_EQ(TraceNeedle(client, kIdleNeedle).pixels, 0) << "grey needle pixels remain";
        EXPECT_EQ(Lamps(client), LampsAt(kToneLevel));
        EXPECT_TRUE(StatusShows(client, " Auto struna D"));
    }

    // A new server with the second tone on the socket of the one that died.
    void StartNewServer()
    {
        Daemon().Checked("start", { "--lifetime", "120", "--tone", std::to_string(kSecondToneHz) });
    }
};

TEST_F(SoundRecoveryE2ETest, AKilledServerShowsSilenceAndANewOneIsReadWithoutAnyAction)
{
    ASSERT_TRUE(ReadsStringAInTune(TuneIn("tone")));

    const Clock::time_point killed = Clock::now();
    Daemon().Kill();
    const QImage quiet = ClientShotWhen("quiet", ShowsQuiet, kQuietLimit);
    Report("server killed until the display shows silence", SecondsSince(killed));
    EXPECT_TRUE(ShowsQuiet(quiet)) << "the display still claims a signal from a server that has gone";
    EXPECT_TRUE(StatusShows(quiet, " Auto struna A")) << "the last string stays";

    std::this_thread::sleep_for(1500ms); // the retries have reached their longest pause
    const Clock::time_point restart = Clock::now();
    StartNewServer(); // returns once the new server's data flows steadily
    const Clock::time_point back = Clock::now();
    const QImage live = ClientShotWhen("new-server", [this](const QImage& c) { return ReadsStringD(c); },
                                       kNewServerLimit);
    Report("new server started until the display reads its tone", SecondsSince(restart));
    Report("new server's data flowing until the display reads its tone", SecondsSince(back));
    ExpectStringD(live);
}

TEST_F(SoundRecoveryE2ETest, FollowsTheDefaultSource)
{
    ASSERT_TRUE(ReadsStringAInTune(TuneIn("tone")));
    Daemon().Checked("add-source", { "second", std::to_string(kSecondToneHz) });

    const Clock::time_point switched = Clock::now();
    Daemon().Checked("default-source", { "second" });
    const QImage live = ClientShotWhen("second-source", [this](const QImage& c) { return ReadsStringD(c); },
                                       kNewSourceLimit);
    Report("default source switched until the display reads it", SecondsSince(switched));
    ExpectStringD(live);
}

TEST_F(SoundRecoveryE2ETest, AServerReplacedWhileStoppedIsReadAtTheNextStart)
{
    ASSERT_TRUE(ReadsStringAInTune(TuneIn("tone")));
    Tuning(kStop, "stop");
    Daemon().Kill();
    std::this_thread::sleep_for(500ms);
    StartNewServer();

    Tuning(kStart, "start-again");
    const QImage live = ClientShotWhen("new-server", [this](const QImage& c) { return ReadsStringD(c); },
                                       kReadingLimit);
    ExpectStringD(live);
}

// A server that accepts the connection and never answers: starting tuning
// leaves the window answering, and its menus open and work at once.
TEST_F(SoundRecoveryE2ETest, AHungServerLeavesTheMenusWorking)
{
    Daemon().Checked("hang");
    Tuning(kStart, "start-hung");
    Menus().Choose(BarEntry::Strings, kStringItems, kStringD, "choose-d");
    const QImage chosen =
        ClientShotWhen("string-d", [this](const QImage& c) { return StatusShows(c, "     Struna D"); });
    EXPECT_TRUE(StatusShows(chosen, "     Struna D"));
    EXPECT_TRUE(ShowsQuiet(chosen)) << "nothing is heard from a hung server";

    // Once the server answers, its tone is heard: the lamps of its level.
    Daemon().Checked("resume");
    const QImage heard = ClientShotWhen(
        "resumed", [](const QImage& c) { return Lamps(c) == LampsAt(kToneLevel); }, kReadingLimit);
    EXPECT_EQ(Lamps(heard), LampsAt(kToneLevel));
    EXPECT_TRUE(StatusShows(heard, "     Struna D"));
}
