// SPDX-License-Identifier: GPL-3.0-or-later
// Lines: which pixels a pen sets, and that a line drawn again with another
// pen covers the first one exactly.

#include "tests/gdi/surface_dc_fixture.h"

#include <cmath>
#include <set>
#include <utility>

using test_support::PixelsWhere;

namespace {

constexpr COLORREF kInk = RGB(255, 255, 255);

struct Segment {
    int x0, y0, x1, y1;
};

std::set<std::pair<int, int>> Covered(const QImage& image, COLORREF colour)
{
    std::set<std::pair<int, int>> covered;
    for (const QPoint& p : PixelsWhere(image, colour))
        covered.emplace(p.x(), p.y());
    return covered;
}

} // namespace

// A 1-pixel line sets its first pixel and leaves out its last one.
class ThinLineTest : public SurfaceDcTest, public ::testing::WithParamInterface<Segment> {};

TEST_P(ThinLineTest, CoversTheStartButNotTheEnd)
{
    const Segment s = GetParam();
    CPen pen(PS_SOLID, 1, kInk);
    CPen* kept = m_pDC->SelectObject(&pen);
    m_pDC->MoveTo(s.x0, s.y0);
    m_pDC->LineTo(s.x1, s.y1);
    m_pDC->SelectObject(kept);

    EXPECT_EQ(Pixel(s.x0, s.y0), kInk);
    EXPECT_NE(Pixel(s.x1, s.y1), kInk);
    const int steps = std::max(std::abs(s.x1 - s.x0), std::abs(s.y1 - s.y0));
    EXPECT_EQ(static_cast<int>(PixelsWhere(Image(), kInk).size()), steps);
    EXPECT_EQ(m_pDC->MoveTo(0, 0), CPoint(s.x1, s.y1));
}

INSTANTIATE_TEST_SUITE_P(Directions, ThinLineTest,
                         ::testing::Values(Segment { 10, 10, 30, 10 }, Segment { 30, 12, 10, 12 },
                                           Segment { 50, 10, 50, 40 }, Segment { 52, 40, 52, 10 },
                                           Segment { 60, 10, 80, 30 }, Segment { 100, 30, 80, 10 },
                                           Segment { 120, 10, 150, 20 }));

TEST_F(SurfaceDcTest, TwoPixelHorizontalLineIsTwoRowsHigh)
{
    CPen pen(PS_SOLID, 2, kInk);
    CPen* kept = m_pDC->SelectObject(&pen);
    m_pDC->MoveTo(130, 100);
    m_pDC->LineTo(195, 100);
    m_pDC->SelectObject(kept);
    const QRect ink = Ink();
    EXPECT_EQ(ink.height(), 2);
    EXPECT_TRUE(ink.contains(QPoint(130, 100)));
    EXPECT_TRUE(ink.contains(QPoint(194, 100)));
    EXPECT_LE(ink.width(), 68);
    EXPECT_EQ(Pixel(160, 99), kInk);
    EXPECT_EQ(Pixel(160, 100), kInk);
}

TEST_F(SurfaceDcTest, ConsecutiveLinesContinueFromTheCurrentPosition)
{
    CPen pen(PS_SOLID, 1, kInk);
    CPen* kept = m_pDC->SelectObject(&pen);
    m_pDC->MoveTo(10, 10);
    m_pDC->LineTo(20, 10);
    m_pDC->LineTo(20, 20);
    m_pDC->SelectObject(kept);
    EXPECT_EQ(Pixel(19, 10), kInk);
    EXPECT_EQ(Pixel(20, 10), kInk);
    EXPECT_EQ(Pixel(20, 19), kInk);
    EXPECT_NE(Pixel(20, 20), kInk);
}

TEST_F(SurfaceDcTest, LinesLeavingTheSurfaceAreClipped)
{
    CPen pen(PS_SOLID, 2, kInk);
    CPen* kept = m_pDC->SelectObject(&pen);
    m_pDC->MoveTo(-50, 90);
    m_pDC->LineTo(kWidth + 50, 90);
    m_pDC->MoveTo(10, -100);
    m_pDC->LineTo(10, -20);
    m_pDC->SelectObject(kept);
    EXPECT_EQ(Pixel(0, 90), kInk);
    EXPECT_EQ(Pixel(kWidth - 1, 90), kInk);
    EXPECT_EQ(Ink(), QRect(0, 89, kWidth, 2));
}

// The needle is erased by drawing it again in the background colour: every
// pixel of the first line must be covered by the second, for any direction.
TEST_F(SurfaceDcTest, ALineDrawnAgainCoversTheSamePixels)
{
    CPen ink(PS_SOLID, 2, kInk);
    CPen erase(PS_SOLID, 2, kPaper);
    CPen* kept = m_pDC->SelectObject(&ink);
    std::set<std::pair<int, int>> first;
    for (int step = 0; step <= 400; ++step) {
        const double angle = step * 3.14 / 400;
        const int x = 130 + static_cast<int>(65 * std::cos(angle));
        const int y = 100 - static_cast<int>(40 * std::sin(angle));

        m_pDC->SelectObject(&ink);
        m_pDC->MoveTo(130, 100);
        m_pDC->LineTo(x, y);
        const auto drawn = Covered(Image(), kInk);
        ASSERT_FALSE(drawn.empty());
        if (step == 0)
            first = drawn;

        m_pDC->SelectObject(&erase);
        m_pDC->MoveTo(130, 100);
        m_pDC->LineTo(x, y);
        ASSERT_TRUE(Ink().isNull()) << "stray pixels after erasing the line to (" << x << ", " << y << ")";
    }
    // And the same line drawn once more sets the same pixels as the first time.
    m_pDC->SelectObject(&ink);
    m_pDC->MoveTo(130, 100);
    m_pDC->LineTo(195, 100);
    EXPECT_EQ(Covered(Image(), kInk), first);
    m_pDC->SelectObject(kept);
}
