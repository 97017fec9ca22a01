// SPDX-License-Identifier: GPL-3.0-or-later
// The level lamps as the paint pass draws them into the window.

#include "tests/display/display_window_fixture.h"

#include <QRect>

#include <set>

#include "display/level_meter.h"

namespace {

// An unlit lamp shows kDark alone beside the background. A lit lamp shows kLitFill, kLitOutline
// and kHighlight together and no kDark.
constexpr COLORREF kDark = RGB(130, 0, 0);
constexpr COLORREF kLitOutline = RGB(230, 0, 0);
constexpr COLORREF kHighlight = RGB(255, 0, 0);
constexpr COLORREF kLitFill = RGB(220, 0, 0);

// Lamp k with the pen's reach around its 15 x 7 body.
QRect LampArea(int k)
{
    // Lamp k's body starts at (20, 20 + 15k). The area begins 2 pixels earlier on each axis and
    // adds 4 to each size, so lamp 0 covers x 18 to 36 and y 18 to 28.
    return QRect(18, 20 + 15 * k - 2, 19, 11);
}

std::set<COLORREF> ColoursIn(const QImage& image, const QRect& area)
{
    // Both bounds are inclusive, matching QRect's right() and bottom().
    std::set<COLORREF> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(test_support::PixelAt(image, x, y));
    return colours;
}

} // namespace

struct LevelCase {
    std::uint8_t level;
    int lit;
};

class LampPixelsTest : public DisplayWindowTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LampPixelsTest, BottomLampsLitRedTheOthersUniformlyDark)
{
    const LevelCase& c = GetParam();
    StartFromScratch();
    SetState(0.0f, TRUE, c.level);
    dlg.OnPaint();
    for (int k = 0; k < kLampCount; ++k) {
        // Lamps are numbered top to bottom, so the last c.lit indices, the lowest on screen, are
        // the lit ones.
        const bool lit = k >= kLampCount - c.lit;
        const std::set<COLORREF> colours = ColoursIn(Image(), LampArea(k));
        if (lit) {
            EXPECT_TRUE(colours.count(kLitFill)) << "lamp " << k;
            EXPECT_TRUE(colours.count(kLitOutline)) << "lamp " << k;
            EXPECT_TRUE(colours.count(kHighlight)) << "lamp " << k;
            EXPECT_FALSE(colours.count(kDark)) << "lamp " << k;
        } else {
            EXPECT_EQ(colours, (std::set<COLORREF> { kBackground, kDark })) << "lamp " << k;
        }
    }
}

// Each threshold is checked on both sides: 20 lights none, 21 lights one, and so on up to 121,
// where the column is full. 128 still lights six.
INSTANTIATE_TEST_SUITE_P(Boundaries, LampPixelsTest,
                         ::testing::Values(LevelCase { 0, 0 }, LevelCase { 20, 0 }, LevelCase { 21, 1 },
                                           LevelCase { 40, 1 }, LevelCase { 41, 2 }, LevelCase { 60, 2 },
                                           LevelCase { 61, 3 }, LevelCase { 80, 3 }, LevelCase { 81, 4 },
                                           LevelCase { 100, 4 }, LevelCase { 101, 5 }, LevelCase { 120, 5 },
                                           LevelCase { 121, 6 }, LevelCase { 128, 6 }));

using LampColumnPixelsTest = DisplayWindowTest;

TEST_F(LampColumnPixelsTest, LampsCoverTheirOwnPixelsEachPass)
{
    StartFromScratch();
    SetState(0.0f, TRUE, 20);
    dlg.OnPaint();
    // The quiet picture is taken before the loud pass, so the return to level 20 must darken every
    // lamp the loud pass lit rather than leave it red.
    const QImage quiet = Image().copy();
    SetState(0.0f, TRUE, 128);
    dlg.OnPaint();
    SetState(0.0f, TRUE, 20);
    dlg.OnPaint();
    EXPECT_TRUE(Image() == quiet);
    // The column spans x 20 to 34 and y 20 to 101; the 2-pixel outlines
    // reach one pixel further up and to the left.
    EXPECT_EQ(test_support::InkExtent(Image(), kBackground, QRect(0, 0, 40, 115)),
              QRect(QPoint(19, 19), QPoint(34, 101)));
}

TEST_F(LampColumnPixelsTest, DrawLampLeavesTheContextAsItFoundIt)
{
    RasterSurface surface(60, 40, kBackground);
    CDC dc(&surface, nullptr);
    CPen ownPen(PS_SOLID, 1, kBackground);
    CBrush ownBrush(kBackground);
    CPen* stockPen = dc.SelectObject(&ownPen);
    CBrush* stockBrush = dc.SelectObject(&ownBrush);
    // The counts are taken after the test's own pen and brush are selected. Any object DrawLamp
    // creates and fails to delete, or leaves selected, therefore changes them.
    const int objects = platform::testing::LiveGdiObjectCount();
    const int violations = platform::testing::SelectionViolationCount();
    for (int lit : { 0, 1, 7 }) {
        dlg.DrawLamp(&dc, 10, 10, lit);
        EXPECT_EQ(platform::testing::LiveGdiObjectCount(), objects);
        EXPECT_EQ(platform::testing::SelectionViolationCount(), violations);
    }
    // SelectObject returns what was selected before, so getting the test's own pen and brush back
    // shows that DrawLamp restored both.
    EXPECT_EQ(dc.SelectObject(stockPen), &ownPen);
    EXPECT_EQ(dc.SelectObject(stockBrush), &ownBrush);
    // Any nonzero value lights the lamp.
    EXPECT_EQ(test_support::PixelAt(surface.Image(), 13, 13), kLitFill);
}
