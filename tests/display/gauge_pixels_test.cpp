// SPDX-License-Identifier: GPL-3.0-or-later
// The scale and the needle as the paint pass draws them into the window.

#include "tests/display/display_window_fixture.h"

#include <QRect>

#include "display/gauge_geometry.h"
#include "tests/display/display_reference.h"

using test_support::InkExtent;
using test_support::PixelsWhere;

namespace {

// The gauge: every tick and the whole needle, nothing of the lamps or the
// status line.
const QRect kGaugeArea(40, 30, 180, 80);

QRect ExtentOf(const QImage& image, COLORREF colour)
{
    QRect extent;
    for (const QPoint& p : PixelsWhere(image, colour))
        extent |= QRect(p, QSize(1, 1));
    return extent;
}

struct TickEnd {
    int i;
    CPoint inner;
    CPoint outer;
    COLORREF colour;
};

// Ticks of the worked table, with their colours.
const TickEnd kWorkedTickEnds[] = {
    { 20, { 195, 83 }, { 205, 80 }, RGB(22, 43, 0) },   { 22, { 194, 82 }, { 204, 78 }, RGB(44, 8, 0) },
    { 23, { 194, 81 }, { 203, 77 }, RGB(55, 0, 0) },    { 55, { 170, 60 }, { 175, 51 }, RGB(254, 0, 0) },
    { 67, { 157, 54 }, { 161, 45 }, RGB(214, 0, 0) },   { 68, { 156, 54 }, { 160, 45 }, RGB(208, 9, 0) },
    { 90, { 130, 56 }, { 130, 41 }, RGB(0, 255, 0) },   { 112, { 104, 54 }, { 101, 45 }, RGB(208, 9, 0) },
    { 113, { 103, 54 }, { 99, 45 }, RGB(214, 0, 0) },   { 125, { 90, 60 }, { 85, 51 }, RGB(254, 0, 0) },
    { 158, { 66, 82 }, { 56, 78 }, RGB(44, 8, 0) },     { 159, { 65, 83 }, { 56, 79 }, RGB(33, 26, 0) },
};

// True when a pixel next to `point` (or at it) has `colour`: a 2-pixel line
// covers the pixels around its end point, and a later tick may cover some.
bool ColourNear(const QImage& image, CPoint point, COLORREF colour)
{
    return !PixelsWhere(image, colour, true, QRect(point.x - 1, point.y - 1, 3, 3)).empty();
}

} // namespace

class WorkedTickPixelsTest : public DisplayWindowTest, public ::testing::WithParamInterface<TickEnd> {};

TEST_P(WorkedTickPixelsTest, BothEndsShowTheTicksColour)
{
    const TickEnd& t = GetParam();
    StartFromScratch();
    dlg.OnPaint();
    EXPECT_TRUE(ColourNear(Image(), t.inner, t.colour)) << "inner end of tick " << t.i;
    EXPECT_TRUE(ColourNear(Image(), t.outer, t.colour)) << "outer end of tick " << t.i;
}

INSTANTIATE_TEST_SUITE_P(Table, WorkedTickPixelsTest, ::testing::ValuesIn(kWorkedTickEnds));

using GaugePixelsTest = DisplayWindowTest;

TEST_F(GaugePixelsTest, CentreTickReachesFivePixelsFurtherIn)
{
    StartFromScratch();
    dlg.OnPaint();
    // From (130, 56) to (130, 41), two pixels wide with round ends.
    EXPECT_EQ(ExtentOf(Image(), RGB(0, 255, 0)), QRect(129, 40, 2, 17));
    EXPECT_EQ(ExtentOf(Image(), ScaleTickColour(89)).bottom(), 51);
    EXPECT_EQ(ExtentOf(Image(), ScaleTickColour(91)).bottom(), 51);
}

TEST_F(GaugePixelsTest, ScaleIsTheHundredFortyTicksInIncreasingOrder)
{
    StartFromScratch();
    SetState(-1.0f, TRUE, 0);
    dlg.OnPaint();

    ReferencePicture reference(Surface().Width(), Surface().Height(), kBackground);
    for (int i = kFirstTick; i <= kLastTick; ++i)
        reference.Line(ScaleTickInner(i), ScaleTickOuter(i), ScaleTickColour(i));
    reference.Line({ 130, 100 }, { 195, 100 }, kSignalNeedleColour);
    EXPECT_TRUE(Image().copy(kGaugeArea) == reference.Image().copy(kGaugeArea));
    // The ring spans x 56 to 205 and y 41 to 83, give or take the pen; the
    // needle lies along the horizontal to the right of the centre.
    EXPECT_EQ(InkExtent(Image(), kBackground, kGaugeArea), QRect(QPoint(55, 40), QPoint(205, 100)));
}

struct NeedleCase {
    float deviation;
    CPoint end;
};

class NeedlePixelsTest : public DisplayWindowTest,
                         public ::testing::WithParamInterface<std::tuple<NeedleCase, bool>> {};

TEST_P(NeedlePixelsTest, NeedleRunsFromTheCentreToItsEnd)
{
    const auto [needle, signal] = GetParam();
    const COLORREF colour = signal ? kSignalNeedleColour : kIdleNeedleColour;
    const COLORREF other = signal ? kIdleNeedleColour : kSignalNeedleColour;
    StartFromScratch();
    SetState(needle.deviation, signal ? TRUE : FALSE, 0);
    dlg.OnPaint();

    ReferencePicture reference(Surface().Width(), Surface().Height(), kBackground);
    reference.Line({ 130, 100 }, needle.end, colour);
    EXPECT_EQ(PixelsWhere(Image(), colour, true, kGaugeArea), PixelsWhere(reference.Image(), colour));
    EXPECT_TRUE(PixelsWhere(Image(), other, true, kGaugeArea).empty());
    EXPECT_EQ(s_fNeedleAngle, static_cast<float>((needle.deviation + 1.0) * 1.57));
}

INSTANTIATE_TEST_SUITE_P(Deviations, NeedlePixelsTest,
                         ::testing::Combine(::testing::Values(NeedleCase { -1.0f, { 195, 100 } },
                                                              NeedleCase { -0.5f, { 175, 72 } },
                                                              NeedleCase { 0.0f, { 130, 61 } },
                                                              NeedleCase { 0.5f, { 85, 72 } },
                                                              NeedleCase { 1.0f, { 66, 100 } }),
                                            ::testing::Bool()));

struct NeedleMove {
    float from;
    BOOL fromSignal;
    float to;
    BOOL toSignal;
};

class NeedleErasePixelsTest : public DisplayWindowTest, public ::testing::WithParamInterface<NeedleMove> {};

// The pass never clears the gauge: the old needle must vanish under its
// erase line, leaving the picture a single pass draws from scratch.
TEST_P(NeedleErasePixelsTest, NextPassLeavesNothingOfThePreviousNeedle)
{
    const NeedleMove& move = GetParam();
    StartFromScratch();
    SetState(move.to, move.toSignal, 50);
    dlg.OnPaint();
    const QImage fromScratch = Image().copy();

    StartFromScratch();
    SetState(move.from, move.fromSignal, 50);
    dlg.OnPaint();
    SetState(move.to, move.toSignal, 50);
    dlg.OnPaint();
    EXPECT_TRUE(Image() == fromScratch);
}

INSTANTIATE_TEST_SUITE_P(Moves, NeedleErasePixelsTest,
                         ::testing::Values(NeedleMove { 1.0f, TRUE, -1.0f, TRUE },
                                           NeedleMove { -1.0f, FALSE, 1.0f, TRUE },
                                           NeedleMove { 0.0f, TRUE, 0.0f, FALSE },
                                           NeedleMove { 0.37f, TRUE, 0.36f, TRUE },
                                           NeedleMove { -0.5f, FALSE, 0.5f, FALSE },
                                           NeedleMove { 0.123f, TRUE, -0.877f, FALSE }));

TEST_F(GaugePixelsTest, ANeedleSweepLeavesOnlyTheLastNeedle)
{
    StartFromScratch();
    SetState(0.2f, TRUE, 0);
    dlg.OnPaint();
    const QImage fromScratch = Image().copy();

    StartFromScratch();
    for (int step = -100; step <= 100; step += 3) {
        SetState(step / 100.0f, step % 2 == 0 ? TRUE : FALSE, 0);
        dlg.OnPaint();
    }
    SetState(0.2f, TRUE, 0);
    dlg.OnPaint();
    EXPECT_TRUE(Image() == fromScratch);
}

TEST_F(GaugePixelsTest, NeedleFollowsTheSelectedString)
{
    StartFromScratch();
    SetState(-1.0f, TRUE, 0);
    dlg.m_fDeviation[3] = 0.0f;
    dlg.m_nString = 3;
    dlg.OnPaint();
    EXPECT_EQ(s_fNeedleAngle, 1.57f);
    EXPECT_EQ(Pixel(130, 70), kSignalNeedleColour);
    EXPECT_EQ(Pixel(180, 99), kBackground);
}

TEST_F(GaugePixelsTest, FirstPassErasesAlongTheHorizontalOverBackground)
{
    StartFromScratch();
    SetState(1.0f, TRUE, 0);
    dlg.OnPaint();
    // The start-up needle points left; the right half of the horizontal keeps
    // the background.
    EXPECT_EQ(Pixel(100, 99), kSignalNeedleColour);
    EXPECT_TRUE(PixelsWhere(Image(), kBackground, false, QRect(132, 98, 70, 4)).empty());
}
