// SPDX-License-Identifier: GPL-3.0-or-later
// The gauge's arithmetic without pixels: tick colours and end points, the
// needle's angle and end, against the worked values.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "display/gauge_geometry.h"
#include "display/gauge_needle.h"

// Checks the gauge's pure functions against exact numbers: the double factors, the non-negative
// clamp, each worked tick's colour and end points, the colour pattern and extent over the whole
// scale, and the needle's angle and end. Every comparison is exact, so any change in rounding or
// truncation inside the geometry fails here. The needle cases chain NeedleAngle into NeedleEnd,
// and ShownDeviation picks which of the six deviations feeds them.
TEST(GaugeConstantsTest, FactorsAreTheDoubleValuesOfThreePointOneFour)
{
    // kDegreeFactor is 3.14 / 180 and kRedFactor is 3.14 / 72, both as doubles. The centre tick
    // times kDegreeFactor lands just above 1.57 rather than on it.
    EXPECT_EQ(kDegreeFactor, 0.017444444444444446);
    EXPECT_EQ(kRedFactor, 0.043611111111111114);
    EXPECT_EQ(kCentreTick * kDegreeFactor, 1.5700000000000003);
}

struct ClampCase {
    float x;
    float expected;
};

class ClampNonNegativeTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampNonNegativeTest, KeepsNonNegativeValuesAndZeroesTheRest)
{
    EXPECT_EQ(ClampNonNegative(GetParam().x), GetParam().expected);
}

// A tiny negative value, NaN and negative infinity all come out as zero, so neither a negative nor
// a NaN passes through.
INSTANTIATE_TEST_SUITE_P(Values, ClampNonNegativeTest,
                         ::testing::Values(ClampCase { 0.5f, 0.5f }, ClampCase { 0.0f, 0.0f },
                                           ClampCase { 1.0f, 1.0f }, ClampCase { -1e-30f, 0.0f },
                                           ClampCase { -0.75f, 0.0f },
                                           ClampCase { std::numeric_limits<float>::quiet_NaN(), 0.0f },
                                           ClampCase { -std::numeric_limits<float>::infinity(), 0.0f }));

struct WorkedTick {
    int i;
    int red;
    int green;
    CPoint inner;
    CPoint outer;
};

// The worked ticks of the scale: colour and both end points.
const WorkedTick kWorkedTicks[] = {
    { 20, 22, 43, { 195, 83 }, { 205, 80 } },   { 22, 44, 8, { 194, 82 }, { 204, 78 } },
    { 23, 55, 0, { 194, 81 }, { 203, 77 } },    { 55, 254, 0, { 170, 60 }, { 175, 51 } },
    { 67, 214, 0, { 157, 54 }, { 161, 45 } },   { 68, 208, 9, { 156, 54 }, { 160, 45 } },
    { 90, 0, 255, { 130, 56 }, { 130, 41 } },   { 112, 208, 9, { 104, 54 }, { 101, 45 } },
    { 113, 214, 0, { 103, 54 }, { 99, 45 } },   { 125, 254, 0, { 90, 60 }, { 85, 51 } },
    { 158, 44, 8, { 66, 82 }, { 56, 78 } },     { 159, 33, 26, { 65, 83 }, { 56, 79 } },
};

class WorkedTickTest : public ::testing::TestWithParam<WorkedTick> {};

TEST_P(WorkedTickTest, ColourAndEndPoints)
{
    const WorkedTick& t = GetParam();
    EXPECT_EQ(ScaleTickColour(t.i), RGB(static_cast<BYTE>(t.red), static_cast<BYTE>(t.green), 0));
    EXPECT_EQ(ScaleTickInner(t.i), t.inner);
    EXPECT_EQ(ScaleTickOuter(t.i), t.outer);
}

INSTANTIATE_TEST_SUITE_P(Table, WorkedTickTest, ::testing::ValuesIn(kWorkedTicks));

// Red reaches 254 on two five-tick bands, 52 to 56 and 124 to 128, which mirror each other about
// tick 90.
TEST(ScaleColourTest, RedPeaksAt254AndNeverReaches255)
{
    for (int i = kFirstTick; i <= kLastTick; ++i) {
        const int red = GetRValue(ScaleTickColour(i));
        const bool peak = (i >= 52 && i <= 56) || (i >= 124 && i <= 128);
        EXPECT_EQ(red == 254, peak) << "tick " << i;
        EXPECT_LT(red, 255) << "tick " << i;
    }
    // Where the product is 254.99991: truncated, not rounded.
    EXPECT_EQ(GetRValue(ScaleTickColour(54)), 254);
    EXPECT_EQ(GetRValue(ScaleTickColour(126)), 254);
}

TEST(ScaleColourTest, GreenOnlyNearTheCentreAndTheEnds)
{
    for (int i = kFirstTick; i <= kLastTick; ++i) {
        const int green = GetGValue(ScaleTickColour(i));
        // Table rows 22 and 23, and 67 and 68, sit on the band edges: green goes from 8 to 0, then
        // from 0 to 9.
        const bool expected = (i <= 22) || (i >= 68 && i <= 112) || (i >= 158);
        EXPECT_EQ(green != 0, expected) << "tick " << i;
        EXPECT_EQ(green == 255, i == kCentreTick) << "tick " << i;
        EXPECT_EQ(GetBValue(ScaleTickColour(i)), 0) << "tick " << i;
    }
}

TEST(ScaleColourTest, SymmetricAroundTheCentre)
{
    // Each i is paired with 180 - i, so starting at 21 pairs it with 159. Tick 20's colour (22,
    // 43) has no partner and differs from tick 159's (33, 26).
    for (int i = 21; i <= kLastTick; ++i)
        EXPECT_EQ(ScaleTickColour(i), ScaleTickColour(180 - i)) << "tick " << i;
}

TEST(ScaleGeometryTest, TicksFormTheUpperHalfOfAnEllipticRing)
{
    // x 56 comes from the outer ends of ticks 158 and 159, and x 205 from tick 20's. y 41 comes
    // from the centre tick's outer end, and y 83 from the inner ends of ticks 20 and 159.
    int minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
    for (int i = kFirstTick; i <= kLastTick; ++i) {
        for (const CPoint& p : { ScaleTickInner(i), ScaleTickOuter(i) }) {
            minX = std::min<int>(minX, p.x);
            maxX = std::max<int>(maxX, p.x);
            minY = std::min<int>(minY, p.y);
            maxY = std::max<int>(maxY, p.y);
        }
    }
    EXPECT_EQ(minX, 56);
    EXPECT_EQ(maxX, 205);
    EXPECT_EQ(minY, 41);
    EXPECT_EQ(maxY, 83);
}

TEST(ScaleGeometryTest, OnlyTheCentreTickReachesFurtherIn)
{
    // Neighbours 89 and 91 stop at y 51, while the centre tick's inner end at y 56 is five pixels
    // lower.
    EXPECT_EQ(ScaleTickInner(89).y, 51);
    EXPECT_EQ(ScaleTickInner(91).y, 51);
    EXPECT_EQ(ScaleTickInner(kCentreTick).y, 56);
}

struct NeedleCase {
    float deviation;
    CPoint end;
};

class NeedleEndTest : public ::testing::TestWithParam<NeedleCase> {};

TEST_P(NeedleEndTest, EndPointForDeviation)
{
    EXPECT_EQ(NeedleEnd(NeedleAngle(GetParam().deviation)), GetParam().end);
}

// The end swings from (195, 100) at -1, through (130, 61) at 0, to (66, 100) at +1. The ±0.5 ends
// sit at x 175 and 85, 45 pixels either side of x 130.
INSTANTIATE_TEST_SUITE_P(Deviations, NeedleEndTest,
                         ::testing::Values(NeedleCase { -1.0f, { 195, 100 } }, NeedleCase { -0.5f, { 175, 72 } },
                                           NeedleCase { 0.0f, { 130, 61 } }, NeedleCase { 0.5f, { 85, 72 } },
                                           NeedleCase { 1.0f, { 66, 100 } }));

TEST(NeedleAngleTest, IsTheDoubleProductRoundedToSinglePrecision)
{
    for (float d : { -1.0f, -0.3f, 0.0f, 0.1f, 0.7f, 1.0f }) {
        // The product is formed in double and then narrowed to float, so a deviation of 1.0 gives
        // 2 × 1.57, stored as 3.14f.
        const float expected = static_cast<float>((static_cast<double>(d) + 1.0) * 1.57);
        EXPECT_EQ(NeedleAngle(d), expected);
    }
    EXPECT_EQ(NeedleAngle(-1.0f), 0.0f);
    EXPECT_EQ(NeedleAngle(1.0f), 3.14f);
}

TEST(NeedleAngleTest, StartsAtZeroPointingRight)
{
    // The first pass erases along the horizontal to the right.
    EXPECT_EQ(NeedleEnd(0.0f), CPoint(195, 100));
}

TEST(ShownDeviationTest, AutomaticModeShowsTheAutomaticString)
{
    const float deviations[6] = { 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f };
    // String -1 reads the automatic string's slot, so auto 4 gives 0.5. A selected string
    // overrides it, so string 2 with auto 4 gives 0.3.
    EXPECT_EQ(ShownDeviation(deviations, -1, 0), 0.1f);
    EXPECT_EQ(ShownDeviation(deviations, -1, 4), 0.5f);
    EXPECT_EQ(ShownDeviation(deviations, 2, 4), 0.3f);
    EXPECT_EQ(ShownDeviation(deviations, 5, 0), 0.6f);
}
