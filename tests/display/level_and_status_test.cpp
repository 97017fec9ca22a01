// SPDX-License-Identifier: GPL-3.0-or-later
// Which lamps a level lights, and the status texts, without pixels.

#include <gtest/gtest.h>

#include "display/level_meter.h"
#include "display/status_line.h"
#include "platform/base/cstring.h"

// The level is kept as an int so that 255 can be listed; it is narrowed to a byte at the call.
struct LevelCase {
    int level;
    int lit;
};

class LampCountTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LampCountTest, LevelAboveEachThresholdLightsOneMoreLamp)
{
    EXPECT_EQ(LitLampCount(static_cast<std::uint8_t>(GetParam().level)), GetParam().lit);
}

// 11 sits inside the first band, and 255 checks that levels above 128 still light only six lamps.
INSTANTIATE_TEST_SUITE_P(Boundaries, LampCountTest,
                         ::testing::Values(LevelCase { 0, 0 }, LevelCase { 11, 0 }, LevelCase { 20, 0 },
                                           LevelCase { 21, 1 }, LevelCase { 40, 1 }, LevelCase { 41, 2 },
                                           LevelCase { 60, 2 }, LevelCase { 61, 3 }, LevelCase { 80, 3 },
                                           LevelCase { 81, 4 }, LevelCase { 100, 4 }, LevelCase { 101, 5 },
                                           LevelCase { 120, 5 }, LevelCase { 121, 6 }, LevelCase { 128, 6 },
                                           LevelCase { 255, 6 }));

// For every byte level, if lamp k-1 (one row higher) is lit then lamp k is too. The lit part is
// therefore always a single run at the bottom.
TEST(LampColumnTest, FillsFromTheBottomUp)
{
    for (int level = 0; level <= 255; ++level) {
        for (int k = 1; k < kLampCount; ++k) {
            const bool above = LampIsLit(k - 1, static_cast<std::uint8_t>(level));
            const bool below = LampIsLit(k, static_cast<std::uint8_t>(level));
            EXPECT_TRUE(!above || below) << "level " << level << " lamp " << k;
        }
    }
}

TEST(LampColumnTest, LampsAreFifteenPixelsApart)
{
    const int tops[kLampCount] = { 20, 35, 50, 65, 80, 95 };
    for (int k = 0; k < kLampCount; ++k)
        EXPECT_EQ(LampTop(k), tops[k]);
}

// autoString only matters in automatic mode (string -1) when not paused.
struct StatusCase {
    BOOL paused;
    int string;
    std::uint8_t autoString;
    const char* expected;
};

class StatusTextTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusTextTest, TextForState)
{
    const StatusCase& c = GetParam();
    const char letters[6] = { 'E', 'A', 'D', 'G', 'B', 'E' };
    // Starting from a non-empty string shows that FormatStatusText replaces the content rather
    // than appending to it.
    CString text("left over");
    FormatStatusText(text, StatusLineState { c.paused, c.string, c.autoString, letters });
    EXPECT_EQ(text.Utf8(), c.expected);
}

// Paused wins over a selected string. Automatic mode takes the letter at autoString, so 3 gives G.
// A selected string takes its own letter and ignores autoString, so string 0 with auto 2 gives E.
INSTANTIATE_TEST_SUITE_P(States, StatusTextTest,
                         ::testing::Values(StatusCase { TRUE, -1, 0, " Pauza" }, StatusCase { TRUE, 3, 1, " Pauza" },
                                           StatusCase { FALSE, -1, 0, " Auto struna E" },
                                           StatusCase { FALSE, -1, 3, " Auto struna G" },
                                           StatusCase { FALSE, 0, 2, "     Struna E" },
                                           StatusCase { FALSE, 1, 0, "     Struna A" },
                                           StatusCase { FALSE, 4, 0, "     Struna B" },
                                           StatusCase { FALSE, 5, 0, "     Struna E" }));

TEST(StatusTextTest, LengthsAreSixFourteenAndThirteen)
{
    const char letters[6] = { 'E', 'A', 'D', 'G', 'B', 'E' };
    CString text;
    // The leading spaces count: " Pauza" is 6 characters, " Auto struna E" is 14 and "     Struna
    // E" is 13. One CString is reused, so the last call must also shorten it.
    FormatStatusText(text, StatusLineState { TRUE, -1, 0, letters });
    EXPECT_EQ(text.GetLength(), 6);
    FormatStatusText(text, StatusLineState { FALSE, -1, 0, letters });
    EXPECT_EQ(text.GetLength(), 14);
    FormatStatusText(text, StatusLineState { FALSE, 2, 0, letters });
    EXPECT_EQ(text.GetLength(), 13);
}
