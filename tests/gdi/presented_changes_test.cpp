// SPDX-License-Identifier: GPL-3.0-or-later
// A surface hands out for the screen only the pixels that differ from what
// it handed out before, however much drawing went over them.

#include <gtest/gtest.h>

#include <QPainter>

#include "platform/drawing/raster.h"

namespace {

// Checks that a RasterSurface hands out for presentation only the pixels that really differ from
// its last take, at device pixel ratios 1 and 2. Most tests first call TakeChanged once to drain
// the whole-surface first take. Then they paint straight into the surface image with QPainter and
// mark an area with MarkChangedLogical. TakeChanged must return the bounding box of pixels that
// both differ and lie inside a marked area, or an empty rectangle when there are none. The
// presenter callback is counted apart from this: TellPresenter reaches it on every call.
constexpr COLORREF kPaper = RGB(0, 0, 60);

class PresentedChangesTest : public ::testing::TestWithParam<int> {
protected:
    // Paints the logical rectangle `area` in `colour` and notes `drawn` as
    // where the drawing went.
    void Paint(QRect area, QColor colour, QRect drawn)
    {
        QPainter painter(&surface.Image());
        painter.fillRect(area, colour);
        // The painter is ended before the area is marked, so the painting is finished when the
        // change is noted.
        painter.end();
        // The marked area may be larger than what was painted, and TakeChanged narrows it to the
        // pixels that differ.
        surface.MarkChangedLogical(drawn);
    }

    // 40 by 30 logical pixels filled with kPaper; the test parameter is the device pixel ratio.
    RasterSurface surface { 40, 30, kPaper, GetParam() };
};

TEST_P(PresentedChangesTest, FirstTakeIsTheWholeSurface)
{
    // Nothing has been handed out yet, so the first take is the whole surface; the second is empty
    // because nothing changed in between.
    EXPECT_EQ(surface.TakeChanged(), QRect(0, 0, 40, 30));
    EXPECT_TRUE(surface.TakeChanged().isEmpty());
}

TEST_P(PresentedChangesTest, DrawingTheSamePixelsAgainChangesNothing)
{
    surface.TakeChanged();
    Paint(QRect(3, 4, 10, 6), Qt::red, QRect(0, 0, 20, 20));
    // The marked area is 0,0,20,20, but only the red 3,4,10,6 differs from the paper handed out
    // before.
    EXPECT_EQ(surface.TakeChanged(), QRect(3, 4, 10, 6));
    // Red over red: the area is marked again, but no pixel differs from the last take, so the take
    // is empty.
    Paint(QRect(3, 4, 10, 6), Qt::red, QRect(0, 0, 20, 20));
    EXPECT_TRUE(surface.TakeChanged().isEmpty());
    // The fill covers the whole surface, but only the red rectangle turns back, so that is all the
    // next take holds.
    surface.Fill(kPaper);
    EXPECT_EQ(surface.TakeChanged(), QRect(3, 4, 10, 6));
    surface.Fill(kPaper);
    EXPECT_TRUE(surface.TakeChanged().isEmpty());
}

TEST_P(PresentedChangesTest, OnePixelChangedIsThatPixel)
{
    surface.TakeChanged();
    Paint(QRect(7, 5, 1, 1), Qt::green, QRect(0, 0, 40, 30));
    EXPECT_EQ(surface.TakeChanged(), QRect(7, 5, 1, 1));
    // The bottom-right pixel (39, 29) is returned alone, inside the 40 by 30 surface.
    Paint(QRect(39, 29, 1, 1), Qt::green, QRect(30, 20, 10, 10));
    EXPECT_EQ(surface.TakeChanged(), QRect(39, 29, 1, 1));
}

TEST_P(PresentedChangesTest, ChangesOutsideTheDrawnAreaWaitForTheirDrawing)
{
    surface.TakeChanged();
    // The paint lands at 20,20 while only 0,0,10,10 is marked, so the take finds nothing; marking
    // one pixel later hands out just that pixel, not the whole 2 by 2 square.
    Paint(QRect(20, 20, 2, 2), Qt::green, QRect(0, 0, 10, 10));
    EXPECT_TRUE(surface.TakeChanged().isEmpty());
    surface.MarkChangedLogical(QRect(20, 20, 1, 1));
    EXPECT_EQ(surface.TakeChanged(), QRect(20, 20, 1, 1));
}

TEST_P(PresentedChangesTest, EveryPresentReachesThePresenterWhetherOrNotPixelsChanged)
{
    int presented = 0;
    // The presenter is called on each TellPresenter, even though no pixel changed in between.
    surface.SetPresenter([&] { ++presented; });
    surface.TellPresenter();
    surface.TellPresenter();
    EXPECT_EQ(presented, 2);
}

INSTANTIATE_TEST_SUITE_P(Ratios, PresentedChangesTest, ::testing::Values(1, 2));

} // namespace
