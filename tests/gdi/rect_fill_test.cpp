// SPDX-License-Identifier: GPL-3.0-or-later
// Rectangle fills and rounded rectangles: their extents and colours.

#include "tests/gdi/surface_dc_fixture.h"

using test_support::PixelsWhere;

namespace {

constexpr COLORREF kFill = RGB(220, 0, 0);
constexpr COLORREF kOutline = RGB(255, 255, 255);

} // namespace

// One FillRect call and the logical rectangle its fill must cover; the count of filled pixels must
// equal that rectangle's area.
struct FillCase {
    RECT rect;
    QRect expected; // null: nothing is filled
};

class FillRectTest : public SurfaceDcTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillRectTest, FillsUpToButNotIncludingRightAndBottom)
{
    const FillCase& c = GetParam();
    // The brush is passed by handle to FillRect and is never selected into the context.
    CBrush brush(kFill);
    ::FillRect(m_hDC, &c.rect, static_cast<HBRUSH>(brush.m_hObject));
    // Ink gives the bounding box of non-paper pixels, and the kFill count equal to its area shows
    // the box is solid.
    EXPECT_EQ(Ink(), c.expected);
    EXPECT_EQ(static_cast<int>(PixelsWhere(Image(), kFill).size()), c.expected.width() * c.expected.height());
}

// Right and bottom are left out: {10,20,30,40} fills 20 by 20 from (10, 20). {200,150,300,250} is
// clipped to the 240 by 180 surface, giving 40 by 30. A zero width, or a right edge left of the
// left one, fills nothing.
INSTANTIATE_TEST_SUITE_P(Rectangles, FillRectTest,
                         ::testing::Values(FillCase { { 10, 20, 30, 40 }, QRect(10, 20, 20, 20) },
                                           FillCase { { 0, 120, 240, 180 }, QRect(0, 120, 240, 60) },
                                           FillCase { { 5, 5, 6, 6 }, QRect(5, 5, 1, 1) },
                                           FillCase { { 200, 150, 300, 250 }, QRect(200, 150, 40, 30) },
                                           FillCase { { 30, 30, 30, 40 }, QRect() },
                                           FillCase { { 40, 40, 20, 60 }, QRect() }));

TEST_F(SurfaceDcTest, FillRectLeavesTheCurrentBrushAlone)
{
    CBrush brush(kFill);
    CBrush current(RGB(1, 2, 3));
    // Getting &current back shows that FillRect left the selected brush in place.
    CBrush* kept = m_pDC->SelectObject(&current);
    const RECT rect { 0, 0, 10, 10 };
    EXPECT_EQ(FillRect(m_hDC, &rect, static_cast<HBRUSH>(brush.m_hObject)), 1);
    EXPECT_EQ(m_pDC->SelectObject(kept), &current);
    CPen pen(PS_SOLID, 1, kFill);
    // A pen handle given as the brush makes FillRect return 0.
    EXPECT_EQ(FillRect(m_hDC, &rect, static_cast<HBRUSH>(pen.m_hObject)), 0);
}

TEST_F(SurfaceDcTest, RoundRectWithAThinPenStaysInsideItsRectangle)
{
    CPen pen(PS_SOLID, 1, kOutline);
    CBrush brush(kFill);
    CPen* keptPen = m_pDC->SelectObject(&pen);
    CBrush* keptBrush = m_pDC->SelectObject(&brush);
    // 20,30 to 80,70 with right and bottom left out gives ink 60 by 40 from (20, 30), so the
    // 1-pixel outline does not spill outside.
    EXPECT_TRUE(RoundRect(m_hDC, 20, 30, 80, 70, 10, 10));
    m_pDC->SelectObject(keptBrush);
    m_pDC->SelectObject(keptPen);

    EXPECT_EQ(Ink(), QRect(20, 30, 60, 40));
    // Outline along the straight edges, fill inside, rounded corners.
    EXPECT_EQ(Pixel(50, 30), kOutline);
    EXPECT_EQ(Pixel(50, 69), kOutline);
    EXPECT_EQ(Pixel(20, 50), kOutline);
    EXPECT_EQ(Pixel(79, 50), kOutline);
    EXPECT_EQ(Pixel(50, 50), kFill);
    // The bounding box corners stay paper because the 10 by 10 ellipse rounds them off.
    EXPECT_EQ(Pixel(20, 30), kPaper);
    EXPECT_EQ(Pixel(79, 69), kPaper);
}

TEST_F(SurfaceDcTest, RoundRectUsesTheCurrentPenAndBrush)
{
    // The defaults: black outline, white fill.
    EXPECT_TRUE(RoundRect(m_hDC, 10, 10, 40, 30, 10, 10));
    EXPECT_EQ(Pixel(25, 10), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(25, 20), RGB(255, 255, 255));
}

TEST_F(SurfaceDcTest, LampSizedRoundRectsAreDrawnWholeWithAWidePen)
{
    // A body and a highlight as the level lamps have them.
    CPen pen(PS_SOLID, 2, RGB(230, 0, 0));
    CBrush brush(kFill);
    CPen* keptPen = m_pDC->SelectObject(&pen);
    CBrush* keptBrush = m_pDC->SelectObject(&brush);
    RoundRect(m_hDC, 20, 95, 35, 102, 10, 10);
    const QRect body = Ink();
    // The highlight lies inside the body, so drawing it must leave the ink extent unchanged.
    RoundRect(m_hDC, 27, 96, 33, 99, 10, 10);
    m_pDC->SelectObject(keptBrush);
    m_pDC->SelectObject(keptPen);

    // The body is 15 by 7; with a 2-pixel pen it may spread one pixel past each side, which gives
    // the bound 19,94,17,9.
    EXPECT_TRUE(QRect(19, 94, 17, 9).contains(body)) << body.x() << "," << body.y() << " " << body.width() << "x"
                                                      << body.height();
    EXPECT_GE(body.width(), 15);
    EXPECT_GE(body.height(), 7);
    EXPECT_EQ(Ink(), body);
}

TEST_F(SurfaceDcTest, EmptyRoundRectDrawsNothing)
{
    // A zero-width rectangle still returns TRUE but sets no pixel.
    EXPECT_TRUE(RoundRect(m_hDC, 50, 50, 50, 60, 10, 10));
    EXPECT_TRUE(Ink().isNull());
}
