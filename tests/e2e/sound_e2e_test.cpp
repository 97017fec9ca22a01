// Sound from a private PulseAudio daemon through the real program to its
// display: a 110 Hz tone read as string A in tune, the pause, silence, and
// the sound server going away while tuning runs.

#include <cmath>
#include <memory>
#include <thread>

#include "tests/e2e/display_pixels.h"
#include "tests/support/pulse_daemon.h"
#include "tests/e2e/tuner_session.h"

namespace {

using namespace display_pixels;
using namespace std::chrono_literals;

constexpr int kToneHz = 110;
// The daemon's sine generator plays at half of full scale: in 8-bit
// unsigned samples a swing of 64 either side of the centre, which the tuner
// reads as a peak level of about 64. That lies between the lamp thresholds
// 60 and 80, so a step or two of the server's resampling changes nothing:
// the bottom three lamps light.
constexpr int kToneLevel = 64;

// 110 Hz with 16384 points lies at bin 163.47 and reads deviation 0 (bin
// 163); a real capture can read one bin either side, 1/14 of the
// half-window each.
constexpr int kHalfWindowBins = 14;
constexpr int kBinsOff[] = { -1, 0, 1 };

// A frame shows the tone once the ring holds it: 0.74 s of sound, read every
// 100 ms. The first frames after the start hold less.
constexpr std::chrono::milliseconds kReadingLimit = 8s;
// Long enough for the ring to hold nothing but the latest sound.
constexpr std::chrono::milliseconds kRingTime = 1200ms;

// "Strojenie": start, stop, fast tuning; "Wybór struny": automatic, then
// the six strings.
constexpr size_t kTuningItems = 3;
constexpr size_t kStart = 0;
constexpr size_t kStop = 1;
constexpr size_t kStringItems = 7;
constexpr size_t kStringD = 3;

constexpr QPoint kQuietPoint(200, 165);

// Lamps lit at a level: lamp k (from the top) when the level exceeds 120 - 20 k.
std::vector<LampLook> LampsAt(int level)
{
    std::vector<LampLook> lamps;
    for (int k = 0; k < kLampCount; ++k)
        lamps.push_back(level > 120 - 20 * k ? LampLook::Lit : LampLook::Dark);
    return lamps;
}

std::vector<LampLook> Lamps(const QImage& client)
{
    std::vector<LampLook> lamps;
    for (int k = 0; k < kLampCount; ++k)
        lamps.push_back(LookOfLamp(client, k));
    return lamps;
}

double Distance(QPoint a, QPoint b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Whether the needle ends where deviation 0, or one bin off it, puts it.
bool EndsInTune(const NeedleTrace& needle)
{
    for (int bins : kBinsOff)
        if (Distance(needle.end, NeedleEnd(-static_cast<double>(bins) / kHalfWindowBins)) <= kNeedleEndSlack)
            return true;
    return false;
}

std::string Describe(const NeedleTrace& needle)
{
    return std::to_string(needle.pixels) + " pixels ending at (" + std::to_string(needle.end.x()) + ", " +
           std::to_string(needle.end.y()) + ")";
}

} // namespace

class SoundE2ETest : public TunerSession {
protected:
    void BeforeProgram() override
    {
        m_daemon =
            std::make_unique<PulseDaemon>(std::vector<std::string> { "--tone", std::to_string(kToneHz) }, Artefacts());
    }
    std::string PulseServer() const override { return m_daemon->Server(); }

    PulseDaemon& Daemon() { return *m_daemon; }

    void Tuning(size_t item, const std::string& label) { Menus().Choose(BarEntry::Tuning, kTuningItems, item, label); }

    bool ReadsStringAInTune(const QImage& client)
    {
        const NeedleTrace needle = TraceNeedle(client, kSignalNeedle);
        return needle.pixels >= kFewestNeedlePixels && EndsInTune(needle) && Lamps(client) == LampsAt(kToneLevel) &&
               StatusShows(client, " Auto struna A");
    }

    // The display of the tone: the white needle upright, the lamps of its
    // level and the automatic string A.
    void ExpectStringAInTune(const QImage& client)
    {
        const NeedleTrace needle = TraceNeedle(client, kSignalNeedle);
        EXPECT_GE(needle.pixels, kFewestNeedlePixels) << Describe(needle);
        EXPECT_TRUE(EndsInTune(needle)) << Describe(needle) << ", not at (130, 61) or a bin beside it";
        EXPECT_GT(Distance(needle.end, NeedleEnd(1.0)), 20.0) << "the needle still lies as it started";
        EXPECT_LE(needle.widest, kNeedleHalfWidth);
        EXPECT_EQ(TraceNeedle(client, kIdleNeedle).pixels, 0) << "grey needle pixels remain";
        EXPECT_EQ(Lamps(client), LampsAt(kToneLevel));
        EXPECT_TRUE(StatusShows(client, " Auto struna A"));
    }

    QImage TuneIn(const std::string& label)
    {
        Tuning(kStart, "start-" + label);
        return ClientShotWhen(label, [this](const QImage& c) { return ReadsStringAInTune(c); }, kReadingLimit);
    }

private:
    std::unique_ptr<PulseDaemon> m_daemon;
};

TEST_F(SoundE2ETest, ReadsTheToneAsStringAInTune)
{
    const QImage reading = TuneIn("tone");
    ExpectStringAInTune(reading);

    // It goes on reading the same while the tone lasts.
    std::this_thread::sleep_for(500ms);
    ExpectStringAInTune(ClientShot("tone-later"));
}

TEST_F(SoundE2ETest, StoppedTuningKeepsItsPictureAndAQuietRingGreysTheNeedle)
{
    const QImage reading = TuneIn("tone");
    ASSERT_TRUE(ReadsStringAInTune(reading));

    // Stopped: no tick reads the ring, so the silence that follows does not
    // reach the display.
    Tuning(kStop, "stop");
    Daemon().Silence();
    std::this_thread::sleep_for(kRingTime);
    const QImage stopped = ClientShot("stopped-in-silence");
    EXPECT_TRUE(EndsInTune(TraceNeedle(stopped, kSignalNeedle))) << Describe(TraceNeedle(stopped, kSignalNeedle));
    EXPECT_EQ(Lamps(stopped), LampsAt(kToneLevel));

    // The next redraw (the right button) shows the pause, nothing else new.
    Input().Click(ScreenPoint(kQuietPoint), XInput::kRightButton);
    const QImage paused = ClientShotWhen("paused", [this](const QImage& c) { return StatusShows(c, " Pauza"); });
    EXPECT_TRUE(StatusShows(paused, " Pauza"));
    EXPECT_TRUE(EndsInTune(TraceNeedle(paused, kSignalNeedle))) << Describe(TraceNeedle(paused, kSignalNeedle));
    EXPECT_EQ(Lamps(paused), LampsAt(kToneLevel));

    // Tuning again reads the silent ring: a quiet frame turns the needle
    // grey where it stood, puts out the lamps and keeps the automatic A.
    Tuning(kStart, "start-again");
    const auto quiet = [this](const QImage& c) {
        return TraceNeedle(c, kIdleNeedle).pixels >= kFewestNeedlePixels && Lamps(c) == LampsAt(0);
    };
    const QImage silent = ClientShotWhen("silent", quiet, kReadingLimit);
    const NeedleTrace needle = TraceNeedle(silent, kIdleNeedle);
    EXPECT_TRUE(EndsInTune(needle)) << Describe(needle);
    EXPECT_EQ(TraceNeedle(silent, kSignalNeedle).pixels, 0);
    EXPECT_EQ(Lamps(silent), LampsAt(0));
    EXPECT_TRUE(StatusShows(silent, " Auto struna A"));
}

TEST_F(SoundE2ETest, KeepsWorkingWhenTheSoundServerGoesAway)
{
    ASSERT_TRUE(ReadsStringAInTune(TuneIn("tone")));

    Daemon().Kill();
    // Ticks go on after the server has gone.
    std::this_thread::sleep_for(kRingTime);
    ASSERT_TRUE(Program().Running()) << "the program ended when the sound server went away";

    // It still answers: a string chosen from the menu shows at once.
    Menus().Choose(BarEntry::Strings, kStringItems, kStringD, "choose-d");
    const QImage chosen =
        ClientShotWhen("string-d", [this](const QImage& c) { return StatusShows(c, "     Struna D"); });
    EXPECT_TRUE(StatusShows(chosen, "     Struna D"));

    std::this_thread::sleep_for(kRingTime);
    EXPECT_TRUE(Program().Running());
    Input().Key(Program().Window(), "Escape");
    const std::optional<ExitStatus> status = Program().WaitForExit();
    ASSERT_TRUE(status.has_value()) << "the program did not end on Esc";
    EXPECT_TRUE(status->ExitedWith(0)) << status->Describe();
}
