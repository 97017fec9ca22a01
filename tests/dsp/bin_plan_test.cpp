// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/bin_plan.h"

#include <gtest/gtest.h>

namespace {

// Expected plan for one FFT length; first and last are inclusive bin numbers.
struct PlanCase {
    std::uint32_t fftBlocks;
    std::uint32_t length;
    std::uint32_t halfWindow;
    std::uint32_t searchLimit;
    std::uint32_t centre[kStringCount];
    std::uint32_t first[kStringCount];  // lowest bin of each window
    std::uint32_t last[kStringCount];   // highest bin of each window
};

// In both rows, first = centre - halfWindow and last = centre + halfWindow - 1, for example 121 -
// 14 = 107 and 121 + 13 = 134. Length is 8192 per block and the half window is 7 per block. The
// centres are not exact halves: 121 becomes 60 and 163 becomes 81.
const PlanCase kPlans[] = {
    {2, 16384, 14, 653,
     {121, 163, 218, 291, 367, 490},
     {107, 149, 204, 277, 353, 476},
     {134, 176, 231, 304, 380, 503}},
    {1, 8192, 7, 326,
     {60, 81, 109, 145, 183, 245},
     {53, 74, 102, 138, 176, 238},
     {66, 87, 115, 151, 189, 251}},
};

class BinPlanTest : public testing::TestWithParam<PlanCase> {};

TEST_P(BinPlanTest, GivesTheTruncatedBinsOfEachString)
{
    const PlanCase& c = GetParam();
    const BinPlan plan = MakeBinPlan(c.fftBlocks);
    EXPECT_EQ(plan.m_nLength, c.length);
    EXPECT_EQ(plan.m_nHalfWindow, c.halfWindow);
    EXPECT_EQ(plan.m_nSearchLimit, c.searchLimit);
    for (int s = 0; s < kStringCount; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(plan.m_nCentre[s], c.centre[s]);
        EXPECT_EQ(plan.WindowBegin(s), c.first[s]);
        // WindowEnd is one past the last bin of the window, so it is compared with last + 1.
        EXPECT_EQ(plan.WindowEnd(s), c.last[s] + 1);
    }
}

TEST_P(BinPlanTest, KeepsTheWindowsApartAndBelowTheLimitInTheLowerHalf)
{
    const BinPlan plan = MakeBinPlan(GetParam().fftBlocks);
    // The search stays within the lower half of the spectrum: 653 ≤ 8192 and 326 ≤ 4096.
    EXPECT_LE(plan.m_nSearchLimit, plan.m_nLength / 2);
    for (int s = 0; s < kStringCount; ++s) {
        SCOPED_TRACE(s);
        EXPECT_LT(plan.WindowBegin(s), plan.m_nCentre[s]);
        // Every window holds exactly 2 × halfWindow bins, placed around its centre.
        EXPECT_EQ(plan.WindowEnd(s) - plan.WindowBegin(s), 2 * plan.m_nHalfWindow);
        EXPECT_LE(plan.WindowEnd(s), plan.m_nSearchLimit);
        if (s > 0) {
            // The windows are strictly increasing and never share or touch a bin; for example 149
            // > 135 for the first two strings at 16384.
            EXPECT_GT(plan.WindowBegin(s), plan.WindowEnd(s - 1));
        }
    }
}

// Test names come out as B1 and B2, from the block count.
INSTANTIATE_TEST_SUITE_P(Lengths, BinPlanTest, testing::ValuesIn(kPlans),
                         [](const auto& info) { return "B" + std::to_string(info.param.fftBlocks); });

}  // namespace
