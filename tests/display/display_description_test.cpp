// SPDX-License-Identifier: GPL-3.0-or-later
// What the display says in words to a screen reader: its name, value,
// description and the headline that decides what is announced.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "display/display_description.h"
#include "display/gauge_geometry.h"
#include "platform/window/wnd.h"

namespace {

const char kLetters[6] = { 'E', 'A', 'D', 'G', 'B', 'E' };

// Levels that light 0 to 6 lamps (each just above a lamp's threshold).
constexpr std::uint8_t kLevelForLamps[] = { 0, 21, 41, 61, 81, 101, 121 };

// A reading after earlier passes have measured a signal, unless `memory` says otherwise.
DisplayReading Read(BOOL paused, int string, std::uint8_t autoString, float deviation, BOOL signal,
                    std::uint8_t level, ReadingMemory memory = { true, NeedleSide::Flat, -1 })
{
    DisplayReading reading;
    reading.headline = "left over";
    DescribeDisplay(reading, memory, StatusLineState { paused, string, autoString, kLetters }, deviation, signal,
                    level);
    return reading;
}

DisplayReading ReadAutomatic(float deviation, BOOL signal = TRUE, std::uint8_t level = 61)
{
    return Read(FALSE, -1, 1, deviation, signal, level);
}

} // namespace

TEST(DisplayDescriptionTest, NameSaysWhatTheDisplayIsWhateverItShows)
{
    EXPECT_EQ(Read(FALSE, -1, 0, 0.0f, TRUE, 61).name.Utf8(), "Wskaźnik stroju");
    EXPECT_EQ(Read(FALSE, 1, 0, 0.5f, FALSE, 0).name.Utf8(), "Wskaźnik stroju");
    EXPECT_EQ(Read(TRUE, 3, 0, 0.0f, TRUE, 61).name.Utf8(), "Wskaźnik stroju");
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
              "Struna A 110 Hz, wybrana automatycznie: czysto, jest sygnał, świecą 3 lampki.");
    EXPECT_EQ(Read(FALSE, 2, 1, 0.5f, TRUE, 101).description.Utf8(),
              "Struna D 147 Hz: za nisko, jest sygnał, świeci 5 lampek.");
    EXPECT_EQ(Read(FALSE, 5, 1, -1.0f, FALSE, 0).description.Utf8(),
              "Struna E 330 Hz: za wysoko, za cicho, nie świeci żadna lampka.");
}

// The two E strings differ only in their frequency, which the words give.
TEST(DisplayDescriptionTest, TheTwoEStringsAreToldApartByTheirFrequency)
{
    EXPECT_EQ(Read(FALSE, -1, 0, 0.0f, TRUE, 61).headline.Utf8(),
              "Struna E 82 Hz, wybrana automatycznie: czysto, jest sygnał");
    EXPECT_EQ(Read(FALSE, -1, 5, 0.0f, TRUE, 61).headline.Utf8(),
              "Struna E 330 Hz, wybrana automatycznie: czysto, jest sygnał");
    EXPECT_EQ(Read(FALSE, 0, 5, 0.0f, TRUE, 61).headline.Utf8(), "Struna E 82 Hz: czysto, jest sygnał");
    EXPECT_EQ(Read(FALSE, 5, 0, 0.0f, TRUE, 61).headline.Utf8(), "Struna E 330 Hz: czysto, jest sygnał");
}

// Paused, the words say so at once and name the string of the last reading:
// the chosen one, or the one chosen automatically.
TEST(DisplayDescriptionTest, PauseNamesTheStringOfTheLastReading)
{
    EXPECT_EQ(Read(TRUE, -1, 1, 0.0f, TRUE, 21).description.Utf8(),
              "Pauza, struna A 110 Hz, ostatni odczyt: czysto, jest sygnał, świeci 1 lampka.");
    EXPECT_EQ(Read(TRUE, 3, 1, -0.5f, FALSE, 0).description.Utf8(),
              "Pauza, struna G 196 Hz, ostatni odczyt: za wysoko, za cicho, nie świeci żadna lampka.");
}

// Before any pass has shown a signal nothing has been measured: the needle
// rests where it started, which is no verdict. The first signal gives one,
// and it stays a measurement when the input goes quiet again.
TEST(DisplayDescriptionTest, NoVerdictBeforeTheFirstMeasurement)
{
    ReadingMemory memory;
    const StatusLineState status { FALSE, -1, 0, kLetters };
    DisplayReading reading;
    DescribeDisplay(reading, memory, status, 1.0f, FALSE, 0);
    EXPECT_EQ(reading.description.Utf8(),
              "Struna E 82 Hz, wybrana automatycznie: jeszcze bez odczytu, za cicho, nie świeci żadna lampka.");
    DescribeDisplay(reading, memory, StatusLineState { TRUE, -1, 0, kLetters }, 1.0f, FALSE, 0);
    EXPECT_EQ(reading.headline.Utf8(), "Pauza, struna E 82 Hz: jeszcze bez odczytu, za cicho");

    DescribeDisplay(reading, memory, status, 0.5f, TRUE, 61);
    EXPECT_EQ(reading.headline.Utf8(), "Struna E 82 Hz, wybrana automatycznie: za nisko, jest sygnał");
    DescribeDisplay(reading, memory, status, 0.5f, FALSE, 5);
    EXPECT_EQ(reading.headline.Utf8(), "Struna E 82 Hz, wybrana automatycznie: za nisko, za cicho");
}

TEST(DisplayDescriptionTest, LampCountTakesItsPolishForm)
{
    const char* expected[] = { "nie świeci żadna lampka", "świeci 1 lampka", "świecą 2 lampki", "świecą 3 lampki",
                               "świecą 4 lampki", "świeci 5 lampek", "świeci 6 lampek" };
    for (int lit = 0; lit <= 6; ++lit) {
        const std::string description = ReadAutomatic(0.0f, TRUE, kLevelForLamps[lit]).description.Utf8();
        const std::string head = "Struna A 110 Hz, wybrana automatycznie: czysto, jest sygnał, ";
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
              std::string("Struna A 110 Hz, wybrana automatycznie: ") + GetParam().words + ", jest sygnał");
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

// Once in tune, the words stay so until the needle lies a band and a half
// out: a tone between two bins at the band's edge does not flip them. Each
// row is a sweep of passes and the side the words give after each.
struct SweepCase {
    const char* label;
    std::vector<float> deviations;
    std::vector<NeedleSide> sides;
};

class InTuneHysteresisTest : public ::testing::TestWithParam<SweepCase> {};

TEST_P(InTuneHysteresisTest, WordsLeaveTheBandLaterThanTheyEnterIt)
{
    ReadingMemory memory;
    const StatusLineState status { FALSE, -1, 1, kLetters };
    std::vector<NeedleSide> sides;
    for (float deviation : GetParam().deviations) {
        DisplayReading reading;
        DescribeDisplay(reading, memory, status, deviation, TRUE, 61);
        sides.push_back(memory.side);
    }
    EXPECT_EQ(sides, GetParam().sides) << GetParam().label;
}

constexpr float kBin = 1.0f / 14;
constexpr float kFastBin = 1.0f / 7;
using enum NeedleSide;

INSTANTIATE_TEST_SUITE_P(
    Sweeps, InTuneHysteresisTest,
    ::testing::Values(
        SweepCase { "sharp edge, 16384 points: one and two bins in turn",
                    { -2 * kBin, -kBin, -2 * kBin, -kBin, -2 * kBin },
                    { Sharp, InTune, InTune, InTune, InTune } },
        SweepCase { "flat edge: three bins leave", { kBin, 2 * kBin, 3 * kBin, 2 * kBin, kBin },
                    { InTune, InTune, Flat, Flat, InTune } },
        SweepCase { "fast tuning: one bin stays, two leave", { 0.0f, kFastBin, 2 * kFastBin, kFastBin, 0.0f },
                    { InTune, InTune, Flat, Flat, InTune } },
        SweepCase { "from flat to sharp across the band", { 0.5f, -0.5f, 0.05f, -0.12f, -0.2f },
                    { Flat, Sharp, InTune, InTune, Sharp } }));

// The wider edge belongs to the string that was in tune: another string,
// chosen or found, is judged at the band's own edge.
TEST(DisplayDescriptionTest, AnotherStringStartsOutsideTheWiderEdge)
{
    ReadingMemory memory;
    DisplayReading reading;
    DescribeDisplay(reading, memory, StatusLineState { FALSE, 1, 1, kLetters }, 0.0f, TRUE, 61);
    EXPECT_EQ(memory.side, NeedleSide::InTune);
    DescribeDisplay(reading, memory, StatusLineState { FALSE, 2, 1, kLetters }, 0.12f, TRUE, 61);
    EXPECT_EQ(memory.side, NeedleSide::Flat) << "string D took string A's wider edge";
    DescribeDisplay(reading, memory, StatusLineState { FALSE, -1, 3, kLetters }, 0.0f, TRUE, 61);
    DescribeDisplay(reading, memory, StatusLineState { FALSE, -1, 4, kLetters }, -0.12f, TRUE, 61);
    EXPECT_EQ(memory.side, NeedleSide::Sharp) << "the automatic string B took string G's wider edge";
}
