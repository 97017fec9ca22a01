// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/spectrum_reading.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr int kAutomatic = -1;

// A transformed frame made by hand: bins with chosen values, zero elsewhere.
// It holds exactly the bins below the search limit, so reading any bin at or
// above the limit is caught by AddressSanitizer.
class SpectrumReading : public testing::TestWithParam<std::uint32_t> {
protected:
    // m_Plan is declared before m_Spectrum, so it is built first and its search limit can size the
    // spectrum.
    SpectrumReading() : m_Plan(MakeBinPlan(GetParam())), m_Spectrum(m_Plan.m_nSearchLimit) {}

    bool Read(int selectedString)
    {
        return ReadDeviations(m_Spectrum.data(), m_Plan, selectedString, m_fDeviation, m_nAutoString);
    }

    std::uint32_t Centre(int s) const { return m_Plan.m_nCentre[s]; }
    int Half() const { return static_cast<int>(m_Plan.m_nHalfWindow); }
    // The deviation of a peak offset bins above the centre.
    float DeviationAt(int offset) const { return static_cast<float>(-double(offset) / Half()); }

    void ExpectDeviations(const float (&expected)[kStringCount]) const
    {
        for (int s = 0; s < kStringCount; ++s) {
            EXPECT_EQ(m_fDeviation[s], expected[s]) << "string " << s;
        }
    }

    BinPlan m_Plan;
    std::vector<CComplex> m_Spectrum;
    // Distinct starting values, so any string ReadDeviations should leave alone shows if it was
    // written. m_nAutoString starts at 4 for the same reason.
    float m_fDeviation[kStringCount] {0.5f, -0.25f, 0.75f, -0.5f, 0.125f, -0.875f};
    std::uint8_t m_nAutoString {4};
};

TEST_P(SpectrumReading, TurnsTheWindowPeakIntoTheDeviationOfEachString)
{
    const int half = Half();
    // With two blocks half is 14: offset -14 reads 1 and offset 13 reads -13/14. The window spans
    // centre - half up to centre + half - 1.
    const struct {
        int offset;
        float expected;
    } cases[] = {
        {-half, 1.0f},  // lowest bin of the window
        {-1, static_cast<float>(1.0 / half)},
        {0, 0.0f},
        {2, static_cast<float>(-2.0 / half)},
        {half - 1, static_cast<float>(-(half - 1.0) / half)},  // highest bin
    };
    for (int s = 0; s < kStringCount; ++s) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "string " << s << ", offset " << c.offset);
            // Cleared for each case, since the fixture's spectrum is shared across the whole loop.
            std::fill(m_Spectrum.begin(), m_Spectrum.end(), CComplex());
            m_Spectrum[Centre(s) + c.offset].Set(2.0, -1.0);
            ASSERT_TRUE(Read(kAutomatic));
            for (int other = 0; other < kStringCount; ++other) {
                // Strings whose windows hold no power read 1.
                EXPECT_EQ(m_fDeviation[other], other == s ? c.expected : 1.0f) << "string " << other;
            }
            EXPECT_EQ(m_nAutoString, s);
        }
    }
}

TEST_P(SpectrumReading, IgnoresTheBinsJustOutsideAWindowInAutomaticMode)
{
    // WindowEnd is one past the window. These loud bins lie in no string's window, as the 1s read
    // for strings 1 and 3 show, and automatic mode does not consult them.
    m_Spectrum[m_Plan.WindowBegin(2) - 1].Set(100.0, 0.0);
    m_Spectrum[m_Plan.WindowEnd(2)].Set(100.0, 0.0);
    m_Spectrum[Centre(2) + 1].Set(1.0, 0.0);
    ASSERT_TRUE(Read(kAutomatic));
    ExpectDeviations({1.0f, 1.0f, DeviationAt(1), 1.0f, 1.0f, 1.0f});
    EXPECT_EQ(m_nAutoString, 2);
}

TEST_P(SpectrumReading, TakesTheLowerOfTwoEquallyStrongBinsOfAWindow)
{
    m_Spectrum[Centre(3) - 3].Set(3.0, 4.0);  // power 25
    m_Spectrum[Centre(3) + 2].Set(0.0, -5.0);  // power 25
    ASSERT_TRUE(Read(kAutomatic));
    EXPECT_EQ(m_fDeviation[3], DeviationAt(-3));
}

TEST_P(SpectrumReading, TakesTheLowerOfTwoEquallyStrongStrings)
{
    // Power 25 at both strings ties and the lower string wins. Power 26 for string 4 then beats
    // it.
    m_Spectrum[Centre(1)].Set(3.0, 4.0);
    m_Spectrum[Centre(4) + 1].Set(5.0, 0.0);
    ASSERT_TRUE(Read(kAutomatic));
    EXPECT_EQ(m_nAutoString, 1);

    m_Spectrum[Centre(4) + 1].Set(5.0, 1.0);  // power 26: strictly stronger
    ASSERT_TRUE(Read(kAutomatic));
    EXPECT_EQ(m_nAutoString, 4);
    ExpectDeviations({1.0f, 0.0f, 1.0f, 1.0f, DeviationAt(1), 1.0f});
}

TEST_P(SpectrumReading, PicksTheStringWithTheStrongestWindowWhereverItsPeakLies)
{
    // Powers 49, 64 and 56.25: string 2 wins with its peak at the window's lowest bin, which reads
    // 1.
    m_Spectrum[Centre(0)].Set(7.0, 0.0);
    m_Spectrum[Centre(2) - Half()].Set(8.0, 0.0);
    m_Spectrum[Centre(5) + 3].Set(0.0, -7.5);
    ASSERT_TRUE(Read(kAutomatic));
    EXPECT_EQ(m_nAutoString, 2);
    ExpectDeviations({0.0f, 1.0f, 1.0f, 1.0f, 1.0f, DeviationAt(3)});
}

TEST_P(SpectrumReading, SetsEveryDeviationToOneAndKeepsTheStringWithoutPower)
{
    // All-zero spectrum: no window holds power, every deviation reads 1 and autoString keeps its
    // 4.
    ASSERT_TRUE(Read(kAutomatic));
    ExpectDeviations({1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_EQ(m_nAutoString, 4);
}

TEST_P(SpectrumReading, ChangesOnlyTheSelectedStringInManualMode)
{
    for (int s = 0; s < kStringCount; ++s) {
        m_Spectrum[Centre(s) - 1].Set(5.0, 0.0);
    }
    m_Spectrum[Centre(3) + 2].Set(4.0, 3.0);  // ties with the bin below: lower wins
    // Only string 3 is read. The other strings keep their starting values and autoString its 4.
    ASSERT_TRUE(Read(3));
    ExpectDeviations({0.5f, -0.25f, 0.75f, DeviationAt(-1), 0.125f, -0.875f});
    EXPECT_EQ(m_nAutoString, 4);
}

TEST_P(SpectrumReading, KeepsTheWindowPeakUnlessTheGlobalPeakIsMoreThanTenTimesStronger)
{
    // In manual mode the window peak stands unless the strongest bin below the limit has more than
    // ten times its power. Then the reading is 1 when that bin lies below the window and -1 when
    // above. Window power 1 against global (3, 1) at power 10 is exactly ten and keeps the window.
    // justBelowOne squared falls under 1, so the same global wins.
    const double justBelowOne = std::nextafter(1.0, 0.0);
    const std::uint32_t below = 10;                          // under every window
    const std::uint32_t above = m_Plan.m_nSearchLimit - 1;  // over every window
    const struct {
        const char* name;
        CComplex window;
        CComplex global;
        std::uint32_t globalBin;
        float expected;
    } cases[] = {
        {"a tenth exactly, global below", {1, 0}, {3, 1}, below, DeviationAt(1)},
        {"a tenth exactly, global above", {1, 0}, {1, 3}, above, DeviationAt(1)},
        {"just under a tenth, global below", {justBelowOne, 0}, {3, 1}, below, 1.0f},
        {"just under a tenth, global above", {justBelowOne, 0}, {3, 1}, above, -1.0f},
        {"global weaker than the window", {3, 0}, {2, 0}, below, DeviationAt(1)},
        {"empty window", {0, 0}, {0, 1e-3}, above, -1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::fill(m_Spectrum.begin(), m_Spectrum.end(), CComplex());
        // The window peak sits one bin above the centre, so a kept window reads DeviationAt(1).
        m_Spectrum[Centre(2) + 1] = c.window;
        m_Spectrum[c.globalBin] = c.global;
        ASSERT_TRUE(Read(2));
        EXPECT_EQ(m_fDeviation[2], c.expected);
    }
}

TEST_P(SpectrumReading, TakesTheLowestOfEquallyStrongGlobalPeaks)
{
    // The window has power 1. Bins 3 and limit - 1 both have power 100 and the lower is taken; it
    // lies below the window, so the reading is 1.
    m_Spectrum[Centre(1)].Set(1.0, 0.0);
    m_Spectrum[m_Plan.m_nSearchLimit - 1].Set(0.0, 10.0);
    m_Spectrum[3].Set(-10.0, 0.0);
    ASSERT_TRUE(Read(1));
    EXPECT_EQ(m_fDeviation[1], 1.0f);
}

TEST_P(SpectrumReading, SearchesManualModeOnlyBelowTheLimit)
{
    // One bin longer than the plan's limit, so a bin at the limit can be filled in bounds. The
    // 1000 there is ignored and the centre peak reads 0.
    std::vector<CComplex> spectrum(m_Plan.m_nSearchLimit + 1);
    spectrum[Centre(0)].Set(1.0, 0.0);
    spectrum[m_Plan.m_nSearchLimit].Set(1000.0, 0.0);
    ASSERT_TRUE(ReadDeviations(spectrum.data(), m_Plan, 0, m_fDeviation, m_nAutoString));
    EXPECT_EQ(m_fDeviation[0], 0.0f);

    // Power 1e6 just below the limit, above the window, clamps the reading to -1.
    spectrum[m_Plan.m_nSearchLimit - 1].Set(1000.0, 0.0);
    ASSERT_TRUE(ReadDeviations(spectrum.data(), m_Plan, 0, m_fDeviation, m_nAutoString));
    EXPECT_EQ(m_fDeviation[0], -1.0f);
}

TEST_P(SpectrumReading, ReadsOneForAManualStringWithoutPower)
{
    // No power anywhere: only string 5, the selected one, changes, and reads 1.
    ASSERT_TRUE(Read(5));
    ExpectDeviations({0.5f, -0.25f, 0.75f, -0.5f, 0.125f, 1.0f});
}

TEST_P(SpectrumReading, ClampsAllSixDeviationsInManualMode)
{
    // Out-of-range values of unselected strings are clamped to 1 and -1; in-range ones are kept.
    m_fDeviation[0] = 3.0f;
    m_fDeviation[4] = -2.0f;
    m_Spectrum[Centre(2)].Set(1.0, 0.0);
    ASSERT_TRUE(Read(2));
    ExpectDeviations({1.0f, -0.25f, 0.0f, -0.5f, -1.0f, -0.875f});
}

TEST_P(SpectrumReading, RejectsAnImpossibleStringOrAMissingSpectrum)
{
    m_Spectrum[Centre(1)].Set(1.0, 0.0);
    // Strings -2, 6 and 100 are rejected, as is a null spectrum. None of these calls writes any
    // output.
    for (const int selected : {-2, 6, 100}) {
        SCOPED_TRACE(selected);
        EXPECT_FALSE(Read(selected));
    }
    EXPECT_FALSE(ReadDeviations(nullptr, m_Plan, kAutomatic, m_fDeviation, m_nAutoString));
    ExpectDeviations({0.5f, -0.25f, 0.75f, -0.5f, 0.125f, -0.875f});
    EXPECT_EQ(m_nAutoString, 4);
}

// Runs every case with the plan for 2 blocks and for 1, named B2 and B1.
INSTANTIATE_TEST_SUITE_P(Lengths, SpectrumReading, testing::Values(2u, 1u),
                         [](const auto& info) { return "B" + std::to_string(info.param); });

}  // namespace
