// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts: the height CreatePointFont derives from the resolution, and the
// face and size the toolkit draws them with.

#include "tests/gdi/surface_dc_fixture.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <cstring>

#include "platform/drawing/raster.h"

using FontTest = SurfaceDcTest;

TEST_F(FontTest, LogicalResolutionIsTheScreensRounded)
{
    // The expected value is the primary screen's logical vertical resolution rounded to the
    // nearest integer, for example 95.6 rounds to 96.
    const int expected = static_cast<int>(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
    EXPECT_EQ(platform::raster::ScreenLogicalDpiY(), expected);
}

TEST_F(FontTest, OffscreenScreenHas96PixelsPerInch)
{
    // The PointFontTest heights are worked out for 96, and each of those cases asserts this first.
    EXPECT_EQ(platform::raster::ScreenLogicalDpiY(), 96);
}

struct PointSizeCase {
    int tenths;
    LONG heightAt96;
};

class PointFontTest : public SurfaceDcTest, public ::testing::WithParamInterface<PointSizeCase> {};

// Height is minus 96 × tenths / 720, truncated. For example 220 gives 29.33, so the height is -29,
// and 7 gives 0.93, so the height is 0. The font made with the context and the font made from the
// screen must agree, because both resolve to 96 here.
TEST_P(PointFontTest, HeightIsMinusPixelsPerInchTimesSizeOver720)
{
    ASSERT_EQ(platform::raster::ScreenLogicalDpiY(), 96);
    const PointSizeCase& c = GetParam();
    CFont withContext;
    CFont withScreen;
    ASSERT_TRUE(withContext.CreatePointFont(c.tenths, "Arial", m_pDC));
    ASSERT_TRUE(withScreen.CreatePointFont(c.tenths, "Arial"));
    const LOGFONT& described = withContext.m_logFont;
    EXPECT_EQ(described.lfHeight, c.heightAt96);
    // CreatePointFont sets only the height and the face. Weight, width and italic stay zero, and
    // the character set is DEFAULT_CHARSET.
    EXPECT_EQ(described.lfWeight, 0);
    EXPECT_EQ(described.lfWidth, 0);
    EXPECT_EQ(described.lfItalic, 0);
    EXPECT_EQ(described.lfCharSet, DEFAULT_CHARSET);
    EXPECT_STREQ(described.lfFaceName, "Arial");
    EXPECT_EQ(withScreen.m_logFont.lfHeight, c.heightAt96);
}

// 96 * size / 720, truncated.
INSTANTIATE_TEST_SUITE_P(Sizes, PointFontTest,
                         ::testing::Values(PointSizeCase { 220, -29 }, PointSizeCase { 80, -10 },
                                           PointSizeCase { 100, -13 }, PointSizeCase { 120, -16 },
                                           PointSizeCase { 7, 0 }));

TEST(FontResolutionTest, ArialIsDrawnWithLiberationSansAtItsEmHeight)
{
    LOGFONT described {};
    described.lfHeight = -29;
    described.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(described.lfFaceName, "Arial");
    // A negative lfHeight becomes the em height in pixels, here 29. The face "Arial" resolves to
    // the Liberation Sans family, and the font is made with antialiasing turned off.
    const QFont font = platform::ToQFont(described);
    EXPECT_EQ(QFontInfo(font).family(), QString("Liberation Sans"));
    EXPECT_EQ(font.pixelSize(), 29);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_TRUE(font.styleStrategy() & QFont::NoAntialias);
}

TEST(FontResolutionTest, PositiveHeightIsTheCellHeight)
{
    // A positive lfHeight means the whole cell height. The measured QFontMetrics height may differ
    // from it by at most one pixel.
    for (LONG cell : { 13, 16, 20, 29 }) {
        LOGFONT described {};
        described.lfHeight = cell;
        std::strcpy(described.lfFaceName, "Arial");
        const int measured = QFontMetrics(platform::ToQFont(described)).height();
        EXPECT_NEAR(measured, cell, 1) << "cell " << cell;
    }
}

TEST_F(FontTest, StatusFontCapitalsAreAboutThreeQuartersOfTheEm)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(220, "Arial", m_pDC));
    CFont* kept = m_pDC->SelectObject(&font);
    // In transparent mode no background box is painted, so the ink extent covers only the white
    // glyph.
    m_pDC->SetBkMode(TRANSPARENT);
    m_pDC->SetTextColor(RGB(255, 255, 255));
    m_pDC->TextOut(20, 120, "E", 1);
    m_pDC->SelectObject(kept);
    // Liberation Sans capitals are 0.73 em high: 21 pixels of a 29-pixel em.
    EXPECT_NEAR(Ink().height(), 21, 1);
}
