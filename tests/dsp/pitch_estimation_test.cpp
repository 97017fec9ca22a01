// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/pitch_estimation.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "dsp/frame_builder.h"

namespace {

// Passed as the selected string so that EstimateDeviations picks the string itself and reports it
// in autoString.
constexpr int kAutomatic = -1;
constexpr std::uint32_t kRing = 8192;

// A ring whose frame, read from readPosition, is one unbroken steady tone of
// amplitude 100 around 127: the bytes left out at the wrap point are silent.
std::vector<std::uint8_t> ToneRing(double hertz, std::uint32_t readPosition)
{
    // Byte 127 is a zero sample, so the guard bytes the frame leaves out stay silent.
    std::vector<std::uint8_t> ring(kRing, 127);
    std::uint32_t t = 0;
    // t advances once per byte in frame order, not ring order, so the tone has no jump across the
    // wrap point. Dividing by 11025 turns sample counts into seconds.
    const auto put = [&](std::uint32_t i) {
        const double sample = 100.0 * std::sin(2 * std::numbers::pi * hertz * t++ / 11025.0);
        // Amplitude 100 keeps bytes between 27 and 227. The peaks round to ±100, the level
        // ToneFrame expects.
        ring[i] = static_cast<std::uint8_t>(127 + std::lround(sample));
    };
    for (std::uint32_t i = readPosition; i < kRing - 5; ++i) {
        put(i);
    }
    for (std::uint32_t i = 5; i < readPosition; ++i) {
        put(i);
    }
    return ring;
}

// A frame of exactly fftBlocks x 8192 values filled from a tone ring, so that
// reading past its end is caught by AddressSanitizer.
std::vector<CComplex> ToneFrame(double hertz, int fftBlocks, std::uint32_t readPosition)
{
    const std::vector<std::uint8_t> ring = ToneRing(hertz, readPosition);
    // Longer than the at most 8187 samples BuildFrame writes; the values past them stay as
    // constructed.
    std::vector<CComplex> frame(fftBlocks * kRing);
    const std::optional<std::uint8_t> level =
        BuildFrame(ring.data(), kRing, readPosition, frame.data(), static_cast<std::uint32_t>(frame.size()));
    EXPECT_EQ(level, 100);
    return frame;
}

// string is the index of the string the tone belongs to, and deviation the exact value expected
// for it with fftBlocks blocks.
struct ToneCase {
    double hertz;
    int fftBlocks;
    int string;
    float deviation;
};

class ToneReading : public testing::TestWithParam<std::tuple<ToneCase, std::uint32_t>> {};

TEST_P(ToneReading, ReadsASteadyToneFromTheTruncatedCentreBin)
{
    const auto& [tone, readPosition] = GetParam();
    std::vector<CComplex> frame = ToneFrame(tone.hertz, tone.fftBlocks, readPosition);
    float deviations[kStringCount] {1, 1, 1, 1, 1, 1};
    std::uint8_t autoString = 0;
    ASSERT_TRUE(EstimateDeviations(frame.data(), tone.fftBlocks, kAutomatic, deviations, autoString));
    EXPECT_EQ(deviations[tone.string], tone.deviation);
    EXPECT_EQ(autoString, tone.string);

    // Rebuilt because EstimateDeviations transforms the frame in place, leaving a spectrum where
    // the samples were.
    frame = ToneFrame(tone.hertz, tone.fftBlocks, readPosition);
    float manual[kStringCount] {0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(EstimateDeviations(frame.data(), tone.fftBlocks, tone.string, manual, autoString));
    EXPECT_EQ(manual[tone.string], tone.deviation);
}

// 82 Hz lies at bin 121.86 of 16384 and 60.93 of 8192, 110 Hz at 163.47 and
// 81.73, 196 Hz at 291.27 and 145.64: the nearest bin is the peak.
const ToneCase kTones[] = {
    {82, 2, 0, static_cast<float>(-1.0 / 14)},
    {82, 1, 0, static_cast<float>(-1.0 / 7)},
    {110, 2, 1, 0.0f},
    {110, 1, 1, static_cast<float>(-1.0 / 7)},
    {196, 2, 3, 0.0f},
    {196, 1, 3, static_cast<float>(-1.0 / 7)},
};

// Each tone runs at each read position: 0 and 8190 bring bytes beside the wrap point into the
// frame, 5 and 3000 do not. The expected deviations show a centre at the truncated bin, and one
// bin above it reads -1/7 with one block and -1/14 with two. For example, 82 Hz peaks at bin 122
// against centre 121, and 110 Hz at 81.73 peaks at 82 against 81.
INSTANTIATE_TEST_SUITE_P(Tones, ToneReading,
                         testing::Combine(testing::ValuesIn(kTones), testing::Values(0u, 5u, 3000u, 8190u)));

TEST(EstimateDeviations, ClampsAManualStringWhenAFarStrongerLineLiesAboveItsWindow)
{
    // 110 Hz peaks at bin 163, above string 0's window around bin 121. That peak outweighs the
    // window's own peak more than tenfold, so the manual reading clamps to -1.
    std::vector<CComplex> frame = ToneFrame(110, 2, 0);
    float deviations[kStringCount] {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    std::uint8_t autoString = 3;
    ASSERT_TRUE(EstimateDeviations(frame.data(), 2, 0, deviations, autoString));
    const float expected[kStringCount] {-1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    for (int s = 0; s < kStringCount; ++s) {
        EXPECT_EQ(deviations[s], expected[s]) << "string " << s;
    }
    // Manual mode leaves autoString and the other five strings as they were.
    EXPECT_EQ(autoString, 3);
}

class EstimateDeviationsLength : public testing::TestWithParam<int> {};

// An impulse transforms to power 1 in every bin: every window ties at every
// bin, so each string reads its lowest bin and the first string wins.
TEST_P(EstimateDeviationsLength, TransformsInPlaceAndBreaksEveryTieDownwards)
{
    const int fftBlocks = GetParam();
    std::vector<CComplex> frame(fftBlocks * kRing);
    frame[0].Set(1.0, 0.0);
    float deviations[kStringCount] {0, 0, 0, 0, 0, 0};
    std::uint8_t autoString = 5;
    ASSERT_TRUE(EstimateDeviations(frame.data(), fftBlocks, kAutomatic, deviations, autoString));
    for (int s = 0; s < kStringCount; ++s) {
        EXPECT_EQ(deviations[s], 1.0f) << "string " << s;
    }
    EXPECT_EQ(autoString, 0);
    // The whole fftBlocks × 8192 values hold the transform afterwards, not only the first block.
    for (const CComplex& value : frame) {
        ASSERT_EQ(value.m_dReal, 1.0);
        ASSERT_EQ(value.m_dImag, 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, EstimateDeviationsLength, testing::Values(1, 2));

TEST(EstimateDeviations, RejectsImpossibleArgumentsWithoutTouchingAnything)
{
    // Only 1 or 2 blocks and strings -1 to 5 pass. Each rejection must leave the frame, the
    // deviations and autoString as they were.
    const struct {
        int fftBlocks;
        int selectedString;
    } cases[] = {{0, kAutomatic}, {3, kAutomatic}, {-1, kAutomatic}, {2, 6}, {2, -2}, {1, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fftBlocks << " blocks, string " << c.selectedString);
        std::vector<CComplex> frame = ToneFrame(110, 2, 0);
        const std::vector<CComplex> original = frame;
        float deviations[kStringCount] {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f};
        std::uint8_t autoString = 2;
        EXPECT_FALSE(EstimateDeviations(frame.data(), c.fftBlocks, c.selectedString, deviations, autoString));
        for (std::size_t k = 0; k < frame.size(); ++k) {
            ASSERT_EQ(frame[k].m_dReal, original[k].m_dReal) << "index " << k;
            ASSERT_EQ(frame[k].m_dImag, original[k].m_dImag) << "index " << k;
        }
        for (const float deviation : deviations) {
            EXPECT_EQ(deviation, 0.25f);
        }
        EXPECT_EQ(autoString, 2);
    }

    float deviations[kStringCount] {};
    std::uint8_t autoString = 0;
    EXPECT_FALSE(EstimateDeviations(nullptr, 2, kAutomatic, deviations, autoString));
}

}  // namespace
