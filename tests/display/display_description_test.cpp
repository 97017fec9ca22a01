// SPDX-License-Identifier: GPL-3.0-or-later
// What the display says in words to a screen reader: its name, value,
// description and the headline that decides what is announced.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "display/display_description.h"
#include "display/gauge_geometry.h"
#include "platform/window/display_reading.h"

namespace {

const char kLetters[6] = { 'E', 'A', 'D', 'G', 'B', 'E' };

// Levels that light 0 to 6 lamps (each just above a lamp's threshold).
constexpr std::uint8_t kLevelForLamps[] = { 0, 21, 41, 61, 81, 101, 121 };

DisplayReading Read(BOOL paused, int string, std::uint8_t autoString, float deviation, BOOL signal,
                    std::uint8_t level)
{
    DisplayReading reading;
    reading.headline = "left over";
    DescribeDisplay(reading, StatusLineState { paused, string, autoString, kLetters }, deviation, signal, level);
    return reading;
}

DisplayReading ReadAutomatic(float deviation, BOOL signal = TRUE, std::uint8_t level = 61)
{
    return Read(FALSE, -1, 1, deviation, signal, level);
}

} // namespace

TEST(DisplayDescriptionTest, NameIsTheStatusLineWithoutItsLeadingBlanks)
{
    EXPECT_EQ(Read(FALSE, -1, 0, 0.0f, TRUE, 61).name.Utf8(), "Auto struna E");
    EXPECT_EQ(Read(FALSE, 1, 0, 0.0f, TRUE, 61).name.Utf8(), "Struna A");
    EXPECT_EQ(Read(TRUE, 3, 0, 0.0f, TRUE, 61).name.Utf8(), "Pauza");
}

TEST(DisplayDescriptionTest, ValueIsTheNeedlesDeviationOnTheGaugesScale)
{
    const DisplayReading reading = ReadAutomatic(-0.375f);
    EXPECT_EQ(reading.value, -0.375);
    EXPECT_EQ(reading.minimum, -1.0);
    EXPECT_EQ(reading.maximum, 1.0);
    EXPECT_FALSE(std::signbit(ReadAutomatic(-0.0f).value)) << "an upright needle reads -0";
}

TEST(DisplayDescriptionTest, DescriptionNamesTheStringTheNeedlesSideTheSignalAndTheLamps)
{
    EXPECT_EQ(Read(FALSE, -1, 1, 0.0f, TRUE, 61).description.Utf8(),
              "Struna A, wybrana automatycznie: czysto, jest sygnał, świecą 3 lampki.");
    EXPECT_EQ(Read(FALSE, 2, 1, 0.5f, TRUE, 101).description.Utf8(),
              "Struna D: za nisko, jest sygnał, świeci 5 lampek.");
    EXPECT_EQ(Read(FALSE, 5, 1, -1.0f, FALSE, 0).description.Utf8(),
              "Struna E: za wysoko, za cicho, nie świeci żadna lampka.");
    EXPECT_EQ(Read(TRUE, -1, 1, 0.0f, TRUE, 21).description.Utf8(),
              "Pauza, ostatni odczyt: czysto, jest sygnał, świeci 1 lampka.");
}

TEST(DisplayDescriptionTest, LampCountTakesItsPolishForm)
{
    const char* expected[] = { "nie świeci żadna lampka", "świeci 1 lampka", "świecą 2 lampki", "świecą 3 lampki",
                               "świecą 4 lampki", "świeci 5 lampek", "świeci 6 lampek" };
    for (int lit = 0; lit <= 6; ++lit) {
        const std::string description = ReadAutomatic(0.0f, TRUE, kLevelForLamps[lit]).description.Utf8();
        const std::string head = "Struna A, wybrana automatycznie: czysto, jest sygnał, ";
        EXPECT_EQ(description, head + expected[lit] + ".") << lit << " lamps";
    }
}

struct SideCase {
    float deviation;
    NeedleSide side;
    const char* words;
};

class NeedleSideTest : public ::testing::TestWithParam<SideCase> {};

TEST_P(NeedleSideTest, WordsFollowTheSideTheNeedleStandsOn)
{
    EXPECT_EQ(SideOf(GetParam().deviation), GetParam().side);
    EXPECT_EQ(ReadAutomatic(GetParam().deviation).headline.Utf8(),
              std::string("Struna A, wybrana automatycznie: ") + GetParam().words + ", jest sygnał");
}

// In tune up to a tenth of the half scale: the bin beside the string's own
// (1/14) still, two bins (2/14) no more.
INSTANTIATE_TEST_SUITE_P(Band, NeedleSideTest,
                         ::testing::Values(SideCase { 0.0f, NeedleSide::InTune, "czysto" },
                                           SideCase { 1.0f / 14, NeedleSide::InTune, "czysto" },
                                           SideCase { -1.0f / 14, NeedleSide::InTune, "czysto" },
                                           SideCase { 0.0999f, NeedleSide::InTune, "czysto" },
                                           SideCase { -0.0999f, NeedleSide::InTune, "czysto" },
                                           SideCase { 0.1f, NeedleSide::Flat, "za nisko" },
                                           SideCase { 2.0f / 14, NeedleSide::Flat, "za nisko" },
                                           SideCase { 1.0f, NeedleSide::Flat, "za nisko" },
                                           SideCase { -0.1f, NeedleSide::Sharp, "za wysoko" },
                                           SideCase { -2.0f / 14, NeedleSide::Sharp, "za wysoko" },
                                           SideCase { -1.0f, NeedleSide::Sharp, "za wysoko" }));

TEST(DisplayDescriptionTest, FlatIsWhereTheNeedleLeansLeft)
{
    for (float deviation : { 0.1f, 0.5f, 1.0f }) {
        EXPECT_EQ(SideOf(deviation), NeedleSide::Flat);
        EXPECT_LT(NeedleEnd(NeedleAngle(deviation)).x, kGaugeCentreX) << deviation;
        EXPECT_EQ(SideOf(-deviation), NeedleSide::Sharp);
        EXPECT_GT(NeedleEnd(NeedleAngle(-deviation)).x, kGaugeCentreX) << -deviation;
    }
}

TEST(DisplayDescriptionTest, HeadlineKeepsStillWhileOnlyTheNeedleOnItsSideOrTheLevelMoves)
{
    const std::string headline = ReadAutomatic(0.0f, TRUE, 61).headline.Utf8();
    EXPECT_EQ(ReadAutomatic(0.05f, TRUE, 61).headline.Utf8(), headline);
    EXPECT_EQ(ReadAutomatic(-0.07f, TRUE, 121).headline.Utf8(), headline);
    EXPECT_EQ(ReadAutomatic(0.0f, TRUE, 11).headline.Utf8(), headline);
    EXPECT_NE(ReadAutomatic(0.0f, TRUE, 121).description.Utf8(), ReadAutomatic(0.0f, TRUE, 61).description.Utf8());
}

TEST(DisplayDescriptionTest, HeadlineChangesWithTheStringTheSideTheSignalAndThePause)
{
    const std::string headline = ReadAutomatic(0.0f).headline.Utf8();
    EXPECT_NE(Read(FALSE, -1, 2, 0.0f, TRUE, 61).headline.Utf8(), headline) << "another automatic string";
    EXPECT_NE(Read(FALSE, 1, 1, 0.0f, TRUE, 61).headline.Utf8(), headline) << "the same string chosen";
    EXPECT_NE(ReadAutomatic(0.3f).headline.Utf8(), headline) << "flat";
    EXPECT_NE(ReadAutomatic(-0.3f).headline.Utf8(), headline) << "sharp";
    EXPECT_NE(ReadAutomatic(0.0f, FALSE, 0).headline.Utf8(), headline) << "quiet";
    EXPECT_NE(Read(TRUE, -1, 1, 0.0f, TRUE, 61).headline.Utf8(), headline) << "paused";
}
