// SPDX-License-Identifier: GPL-3.0-or-later
// A pen or brush that cannot be made ends the pass: the exception reaches
// the caller, nothing is left behind, and the next pass draws again.

#include "tests/display/display_window_fixture.h"

#include <QRect>

using platform::testing::FailPenOrBrushCreation;
using platform::testing::LiveDeviceContextCount;
using platform::testing::LiveGdiObjectCount;
using platform::testing::PenOrBrushCreationCount;
using platform::testing::ReleasedWithObjectSelectedCount;
using platform::testing::SelectionViolationCount;

namespace {

// The three pens and the brush of the pass, five objects for each of six
// lamps, one pen for each of 140 ticks.
constexpr int kCreationsPerPass = 4 + 6 * 5 + 140;

} // namespace

class PaintFailureTest : public DisplayWindowTest {
protected:
    // The picture a good pass draws from scratch.
    QImage GoodPass()
    {
        StartFromScratch();
        dlg.OnPaint();
        return Image().copy();
    }
};

TEST_F(PaintFailureTest, APassCreatesOnePenOrBrushPerUse)
{
    const int before = PenOrBrushCreationCount();
    dlg.OnPaint();
    EXPECT_EQ(PenOrBrushCreationCount() - before, kCreationsPerPass);
}

TEST_F(PaintFailureTest, EveryFailurePointEndsThePassCleanly)
{
    SetState(0.5f, TRUE, 90);
    const QImage good = GoodPass();
    for (int nth = 1; nth <= kCreationsPerPass; ++nth) {
        StartFromScratch();
        s_fNeedleAngle = 0.25f;
        const int objects = LiveGdiObjectCount();
        const int contexts = LiveDeviceContextCount();
        const int violations = SelectionViolationCount();
        const int leftSelected = ReleasedWithObjectSelectedCount();
        const int presents = platform::testing::PresentCount(dlg);

        FailPenOrBrushCreation(nth);
        bool raised = false;
        try {
            dlg.OnPaint();
        } catch (const CResourceException&) {
            raised = true;
        }
        ASSERT_TRUE(raised) << "failure at creation " << nth;
        EXPECT_EQ(s_fNeedleAngle, 0.25f) << "failure at creation " << nth;
        EXPECT_EQ(LiveGdiObjectCount(), objects) << "failure at creation " << nth;
        EXPECT_EQ(LiveDeviceContextCount(), contexts) << "failure at creation " << nth;
        EXPECT_EQ(SelectionViolationCount(), violations) << "failure at creation " << nth;
        EXPECT_EQ(ReleasedWithObjectSelectedCount(), leftSelected) << "failure at creation " << nth;
        // The context was given back, which shows what was drawn.
        EXPECT_EQ(platform::testing::PresentCount(dlg), presents + 1) << "failure at creation " << nth;

        s_fNeedleAngle = 0.0f;
        dlg.OnPaint();
        ASSERT_TRUE(Image() == good) << "the pass after a failure at creation " << nth;
    }
}

TEST_F(PaintFailureTest, WhatWasDrawnBeforeTheFailureStays)
{
    SetState(0.5f, TRUE, 128);
    const QImage good = GoodPass();
    const QRect lamps(0, 0, 40, 115);
    const QRect gauge(40, 30, 180, 80);

    // The first scale pen: the lamps are there, the gauge is not.
    StartFromScratch();
    FailPenOrBrushCreation(4 + 6 * 5 + 1);
    EXPECT_THROW(dlg.OnPaint(), CResourceException);
    EXPECT_TRUE(Image().copy(lamps) == good.copy(lamps));
    EXPECT_TRUE(test_support::PixelsWhere(Image(), kBackground, false, gauge).empty());

    // A pen of the first pass's objects: nothing is drawn.
    StartFromScratch();
    FailPenOrBrushCreation(2);
    EXPECT_THROW(dlg.OnPaint(), CResourceException);
    EXPECT_TRUE(test_support::PixelsWhere(Image(), kBackground, false).empty());
}

TEST_F(PaintFailureTest, ThePaintMessageSurvivesTheFailure)
{
    SetState(-0.5f, TRUE, 0);
    s_fNeedleAngle = 1.0f;
    FailPenOrBrushCreation(1);
    EXPECT_NO_THROW(dlg.SendMessage(WM_PAINT));
    EXPECT_EQ(s_fNeedleAngle, 1.0f);
    dlg.SendMessage(WM_PAINT);
    EXPECT_EQ(s_fNeedleAngle, static_cast<float>(0.5 * 1.57));
}

TEST_F(PaintFailureTest, AGoodPassLeavesNoObjectOrContextBehind)
{
    const int objects = LiveGdiObjectCount();
    const int contexts = LiveDeviceContextCount();
    const int violations = SelectionViolationCount();
    const int leftSelected = ReleasedWithObjectSelectedCount();
    for (int pass = 0; pass < 3; ++pass)
        dlg.OnPaint();
    EXPECT_EQ(LiveGdiObjectCount(), objects);
    EXPECT_EQ(LiveDeviceContextCount(), contexts);
    EXPECT_EQ(SelectionViolationCount(), violations);
    // The pen and the font the context had were selected again before it
    // was given back.
    EXPECT_EQ(ReleasedWithObjectSelectedCount(), leftSelected);
}
