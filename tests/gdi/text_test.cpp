// SPDX-License-Identifier: GPL-3.0-or-later
// Text output: placement by the top-left corner of the cell, opaque and
// transparent backgrounds, lengths in characters.

#include "tests/gdi/surface_dc_fixture.h"

#include <QFontMetrics>

#include <set>

#include "platform/drawing/raster.h"

using test_support::PixelsWhere;

namespace {

constexpr COLORREF kText = RGB(255, 255, 0);
// Opaque cells are white.
constexpr COLORREF kCell = RGB(255, 255, 255);

// Collects every colour present in the image, pixel by pixel, so a test can check that no blended
// shades appear.
std::set<COLORREF> ColoursIn(const QImage& image)
{
    std::set<COLORREF> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(test_support::PixelAt(image, x, y));
    return colours;
}

} // namespace

class TextOutTest : public SurfaceDcTest {
protected:
    // Creates the test font for this context and selects it, keeping the previous font for
    // TearDown.
    void SetUp() override
    {
        SurfaceDcTest::SetUp();
        ASSERT_TRUE(m_font.CreatePointFont(220, "Arial", m_pDC));
        m_kept = m_pDC->SelectObject(&m_font);
        m_pDC->SetTextColor(kText);
    }
    void TearDown() override
    {
        // The kept font is put back before the base fixture's teardown clears injected failures.
        m_pDC->SelectObject(m_kept);
        SurfaceDcTest::TearDown();
    }

    CFont m_font;
    // The font that was selected before SetUp, or null until then.
    CFont* m_kept = nullptr;
};

TEST_F(TextOutTest, OpaqueTextFillsItsCellFromTheGivenCorner)
{
    EXPECT_TRUE(m_pDC->TextOut(20, 120, "Struna", 6));
    const QRect cell = test_support::InkExtent(Image(), kPaper);
    const QFontMetrics metrics(platform::ToQFont(m_font.m_logFont));
    // The cell starts exactly at the given point, and its size is the advance of the string by the
    // font height, as QFontMetrics gives them for the same logical font.
    EXPECT_EQ(cell, QRect(20, 120, metrics.horizontalAdvance("Struna"), metrics.height()));
    EXPECT_FALSE(PixelsWhere(Image(), kText).empty());
    // Exactly three colours: paper, white cell and text, so the glyphs are set without blended
    // edge shades.
    EXPECT_EQ(ColoursIn(Image()), (std::set<COLORREF> { kPaper, kCell, kText }));
}

TEST_F(TextOutTest, TransparentTextSetsOnlyItsStrokes)
{
    m_pDC->SetBkMode(TRANSPARENT);
    EXPECT_TRUE(m_pDC->TextOut(20, 120, "Struna", 6));
    // In transparent mode the white cell is gone and only paper and text remain.
    EXPECT_EQ(ColoursIn(Image()), (std::set<COLORREF> { kPaper, kText }));

    // The strokes are those of the opaque text, without the cell.
    RasterSurface opaque(kWidth, kHeight, kPaper);
    {
        // A second context on its own surface draws the same text in the default opaque mode, as a
        // reference.
        CDC dc(&opaque, nullptr);
        dc.SelectObject(&m_font);
        dc.SetTextColor(kText);
        dc.TextOut(20, 120, "Struna", 6);
        dc.SelectObject(m_kept);
    }
    // The text pixels are identical in both modes, and the transparent ink lies within the opaque
    // cell.
    EXPECT_EQ(PixelsWhere(Image(), kText), PixelsWhere(opaque.Image(), kText));
    EXPECT_TRUE(test_support::InkExtent(opaque.Image(), kPaper).contains(Ink()));
}

TEST_F(TextOutTest, CountIsInCharactersNotBytes)
{
    m_pDC->SetBkMode(TRANSPARENT);
    // A count of 2 takes two characters of a string whose characters take more than one byte each;
    // the reference draws the two-character string with -1 for the whole string.
    m_pDC->TextOut(10, 10, "Żółw", 2);
    RasterSurface reference(kWidth, kHeight, kPaper);
    {
        CDC dc(&reference, nullptr);
        dc.SelectObject(&m_font);
        dc.SetTextColor(kText);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(10, 10, "Żó", -1);
        dc.SelectObject(m_kept);
    }
    EXPECT_FALSE(Ink().isNull());
    EXPECT_TRUE(Image() == reference.Image());
}

TEST_F(TextOutTest, ZeroCharactersDrawNothing)
{
    // A count of 0 returns TRUE and sets nothing, even in opaque mode.
    EXPECT_TRUE(m_pDC->TextOut(10, 10, "Pauza", 0));
    EXPECT_TRUE(Ink().isNull());
}

TEST_F(TextOutTest, LeadingBlanksMoveTheStrokesRight)
{
    m_pDC->SetBkMode(TRANSPARENT);
    m_pDC->TextOut(20, 120, "Pauza", 5);
    const QRect plain = Ink();
    // Filling with paper resets the surface between the two draws.
    m_surface.Fill(kPaper);
    m_pDC->TextOut(20, 120, " Pauza", 6);
    const QRect blank = Ink();
    EXPECT_GT(blank.left(), plain.left());
    // The leading blank moves the strokes right but leaves their extent the same size.
    EXPECT_EQ(blank.size(), plain.size());
}

TEST_F(TextOutTest, SameTextSamePixelsDifferentTextDifferentPixels)
{
    m_pDC->SetBkMode(TRANSPARENT);
    m_pDC->TextOut(20, 120, " Auto struna E", 14);
    // Image() refers to the live surface, so copy() is needed to keep the first result.
    const QImage first = Image().copy();
    m_surface.Fill(kPaper);
    m_pDC->TextOut(20, 120, " Auto struna E", 14);
    EXPECT_TRUE(Image() == first);
    m_surface.Fill(kPaper);
    m_pDC->TextOut(20, 120, " Auto struna A", 14);
    // Only the last character differs, and that alone must change the image.
    EXPECT_FALSE(Image() == first);
}

TEST_F(SurfaceDcTest, DefaultFontDrawsBlackOnWhiteCells)
{
    EXPECT_TRUE(m_pDC->TextOut(5, 5, "Pauza", 5));
    // With no font or colours set, the context draws black text on white cells, with its top-left
    // at the given point.
    EXPECT_EQ(ColoursIn(Image()), (std::set<COLORREF> { kPaper, RGB(255, 255, 255), RGB(0, 0, 0) }));
    EXPECT_EQ(Ink().topLeft(), QPoint(5, 5));
}
