// SPDX-License-Identifier: GPL-3.0-or-later
// A surface of ratio 2 is drawn in device pixels at the same logical
// positions: lines and fills twice as large each way, text at the higher
// resolution rather than an enlarged picture of the ratio-1 text.

#include <gtest/gtest.h>

#include <memory>

#include "platform/drawing/raster.h"
#include "platform/framework.h"
#include "tests/support/surface_pixels.h"

using test_support::InkExtent;
using test_support::PixelAt;

namespace {

constexpr COLORREF kPaper = RGB(0, 0, 60);
constexpr COLORREF kInk = RGB(255, 255, 255);

// A context over a surface of its own ratio.
class DensitySurface {
public:
    explicit DensitySurface(int ratio) : m_surface(240, 180, kPaper, ratio) {}

    void Line(int width, POINT from, POINT to)
    {
        CPen pen(PS_SOLID, width, kInk);
        CPen* kept = m_pDC->SelectObject(&pen);
        m_pDC->MoveTo(from);
        m_pDC->LineTo(to);
        m_pDC->SelectObject(kept);
    }

    void StatusText(const char* text)
    {
        CFont font;
        font.CreatePointFont(220, "Arial", m_pDC);
        CFont* kept = m_pDC->SelectObject(&font);
        m_pDC->SetTextColor(kInk);
        m_pDC->SetBkMode(TRANSPARENT);
        m_pDC->TextOut(20, 120, text, -1);
        m_pDC->SelectObject(kept);
    }

    CDC& Dc() { return *m_pDC; }
    const QImage& Image() const { return m_surface.Image(); }

private:
    RasterSurface m_surface;
    CDC m_dc { &m_surface, nullptr };
    CDC* m_pDC = &m_dc;
};

QRect Doubled(const QRect& r)
{
    return QRect(r.topLeft() * 2, r.size() * 2);
}

// True when every 2 × 2 block of device pixels in `area` is of one colour,
// as in a picture enlarged from ratio 1.
bool OnlyWholeBlocks(const QImage& image, const QRect& area)
{
    for (int y = area.top() & ~1; y <= area.bottom(); y += 2)
        for (int x = area.left() & ~1; x <= area.right(); x += 2) {
            const COLORREF c = PixelAt(image, x, y);
            if (PixelAt(image, x + 1, y) != c || PixelAt(image, x, y + 1) != c || PixelAt(image, x + 1, y + 1) != c)
                return false;
        }
    return true;
}

} // namespace

TEST(HighDensityTest, SurfaceHoldsTwiceThePixelsEachWay)
{
    DensitySurface surface(2);
    EXPECT_EQ(surface.Image().size(), QSize(480, 360));
    EXPECT_EQ(surface.Image().devicePixelRatio(), 2.0);
}

TEST(HighDensityTest, TwoPixelLineIsFourDevicePixelsThickAtTheSamePlace)
{
    DensitySurface single(1), dense(2);
    single.Line(2, { 130, 100 }, { 195, 100 });
    dense.Line(2, { 130, 100 }, { 195, 100 });

    const QRect singleInk = InkExtent(single.Image(), kPaper);
    const QRect denseInk = InkExtent(dense.Image(), kPaper);
    EXPECT_EQ(singleInk.height(), 2);
    EXPECT_EQ(denseInk.height(), 4);
    // Same logical place: the dense ink lies within the single ink doubled,
    // give or take a device pixel of the round ends.
    EXPECT_TRUE(Doubled(singleInk).adjusted(-1, -1, 1, 1).contains(denseInk));
    EXPECT_GE(denseInk.width(), Doubled(singleInk).width() - 2);
}

TEST(HighDensityTest, FillsAndThinLinesCoverTheirLogicalPixelsWhole)
{
    DensitySurface dense(2);
    CBrush brush(kInk);
    const RECT box { 10, 20, 40, 35 };
    ::FillRect(dense.Dc().m_hDC, &box, static_cast<HBRUSH>(brush.m_hObject));
    EXPECT_EQ(InkExtent(dense.Image(), kPaper), QRect(20, 40, 60, 30));

    DensitySurface thin(2);
    thin.Line(1, { 50, 60 }, { 80, 75 });
    const QRect ink = InkExtent(thin.Image(), kPaper);
    EXPECT_EQ(ink, QRect(100, 120, 60, 30));
    EXPECT_TRUE(OnlyWholeBlocks(thin.Image(), ink));
}

TEST(HighDensityTest, TextIsDrawnAtTheDeviceResolution)
{
    DensitySurface single(1), dense(2);
    single.StatusText(" Auto struna A");
    dense.StatusText(" Auto struna A");

    const QRect singleInk = InkExtent(single.Image(), kPaper);
    const QRect denseInk = InkExtent(dense.Image(), kPaper);
    ASSERT_FALSE(singleInk.isNull());
    ASSERT_FALSE(denseInk.isNull());
    // About twice as large each way, starting at the same logical place...
    EXPECT_NEAR(denseInk.width(), 2 * singleInk.width(), 6);
    EXPECT_NEAR(denseInk.height(), 2 * singleInk.height(), 6);
    EXPECT_NEAR(denseInk.left(), 2 * singleInk.left(), 4);
    EXPECT_NEAR(denseInk.top(), 2 * singleInk.top(), 4);
    // ...but with strokes finer than a logical pixel, not an enlarged picture.
    EXPECT_FALSE(OnlyWholeBlocks(dense.Image(), denseInk));
}
