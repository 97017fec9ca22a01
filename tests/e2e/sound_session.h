// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real program reading a private PulseAudio daemon's tone: the fixture
// and what the sound tests read from its display.

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/client_sampler.h"
#include "tests/e2e/display_pixels.h"
#include "tests/e2e/menu_items.h"
#include "tests/e2e/tuner_session.h"
#include "tests/support/pulse_daemon.h"

namespace sound_session {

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

using namespace menu_items;

constexpr QPoint kQuietPoint(200, 165);

// Lamps lit at a level: lamp k (from the top) when the level exceeds 120 - 20 k.
inline std::vector<LampLook> LampsAt(int level)
{
    std::vector<LampLook> lamps;
    for (int k = 0; k < kLampCount; ++k)
        lamps.push_back(level > 120 - 20 * k ? LampLook::Lit : LampLook::Dark);
    return lamps;
}

inline std::vector<LampLook> Lamps(const QImage& client)
{
    std::vector<LampLook> lamps;
    for (int k = 0; k < kLampCount; ++k)
        lamps.push_back(LookOfLamp(client, k));
    return lamps;
}

// Whether the display shows the tone as a signal: the white needle alone
// and the lamps of the tone's level.
inline bool ShowsSignal(const QImage& client)
{
    return TraceNeedle(client, kSignalNeedle).pixels >= kFewestNeedlePixels &&
           TraceNeedle(client, kIdleNeedle).pixels == 0 && Lamps(client) == LampsAt(kToneLevel);
}

// Looks at a display five times a second, straight from the X server, and
// counts the looks that show the steady tone as a signal; the first few
// that do not are kept as pictures.
class SignalLooks final {
public:
    static constexpr std::chrono::milliseconds kStep { 200 };
    static constexpr int kPicturesKept = 5;

    SignalLooks(const std::string& display, QRect client, ScreenShots& shots)
        : m_sampler(display, client), m_shots(shots)
    {
    }

    // Looks for `time`.
    void For(std::chrono::milliseconds time)
    {
        const auto end = std::chrono::steady_clock::now() + time;
        for (auto next = std::chrono::steady_clock::now(); next < end; next += kStep) {
            std::this_thread::sleep_until(next);
            const QImage client = m_sampler.Take();
            ++m_looks;
            if (!ShowsSignal(client) && ++m_quiet <= kPicturesKept)
                m_shots.Keep(client, "no-signal-" + std::to_string(m_looks));
        }
    }

    int Looks() const { return m_looks; }
    int WithSignal() const { return m_looks - m_quiet; }

private:
    ClientSampler m_sampler;
    ScreenShots& m_shots;
    int m_looks { 0 };
    int m_quiet { 0 };
};

inline double Distance(QPoint a, QPoint b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Whether the needle ends where deviation 0, or one bin off it, puts it.
inline bool EndsInTune(const NeedleTrace& needle)
{
    for (int bins : kBinsOff)
        if (Distance(needle.end, NeedleEnd(-static_cast<double>(bins) / kHalfWindowBins)) <= kNeedleEndSlack)
            return true;
    return false;
}

inline std::string Describe(const NeedleTrace& needle)
{
    return std::to_string(needle.pixels) + " pixels ending at (" + std::to_string(needle.end.x()) + ", " +
           std::to_string(needle.end.y()) + ")";
}

class SoundSession : public TunerSession {
protected:
    void BeforeProgram() override
    {
        std::vector<std::string> options = DaemonOptions();
        options.insert(options.end(), { "--tone", std::to_string(kToneHz) });
        m_daemon = std::make_unique<PulseDaemon>(options, Artefacts());
    }
    // The daemon's options beside the tone: which kind of source it has.
    virtual std::vector<std::string> DaemonOptions() const { return {}; }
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

} // namespace sound_session
