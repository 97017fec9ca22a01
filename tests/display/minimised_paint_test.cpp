// SPDX-License-Identifier: GPL-3.0-or-later
// The pass while the window is minimised: only the centred icon.

#include "tests/display/display_window_fixture.h"

#include <QApplication>
#include <QRect>
#include <QWidget>

#include "platform/drawing/raster.h"

namespace {

// The toolkit window of the main window, as the window layer shows it.
QWidget* TopLevelOf(const QString& title)
{
    // Returns the first visible top-level widget with exactly that title, or null.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == title)
            return widget;
    return nullptr;
}

} // namespace

class MinimisedPaintTest : public DisplayWindowTest {
protected:
    void Minimise()
    {
        QWidget* window = TopLevelOf(QString::fromUtf8(platform::testing::Frame(dlg).title.c_str()));
        ASSERT_NE(window, nullptr);
        // Minimising through the toolkit and then processing events makes IsIconic true before the
        // paint pass runs.
        window->showMinimized();
        platform::testing::ProcessEvents();
        ASSERT_TRUE(::IsIconic(dlg.m_hWnd));
    }
};

TEST_F(MinimisedPaintTest, DrawsOnlyTheIconCentredAndKeepsTheNeedle)
{
    Minimise();
    SetState(0.5f, TRUE, 128);
    // This needle angle and full level must be left untouched by the minimised pass.
    s_fNeedleAngle = 0.75f;
    const int objects = platform::testing::LiveGdiObjectCount();
    const int contexts = platform::testing::LiveDeviceContextCount();

    dlg.OnPaint();

    EXPECT_EQ(s_fNeedleAngle, 0.75f);
    EXPECT_EQ(platform::testing::LiveGdiObjectCount(), objects);
    EXPECT_EQ(platform::testing::LiveDeviceContextCount(), contexts);
    CRect client;
    dlg.GetClientRect(&client);
    // The icon is centred with an odd leftover rounded up: a client width of 101 gives x = 35.
    const int x = (client.Width() - 32 + 1) / 2;
    const int y = (client.Height() - 32 + 1) / 2;
    const QRect icon(x, y, 32, 32);
    // The background was erased first: everything else is background.
    EXPECT_TRUE(icon.contains(test_support::InkExtent(Image(), kBackground)));
    const QImage* image = platform::IconImage(reinterpret_cast<HICON>(dlg.SendMessage(WM_QUERYDRAGICON)), 32);
    ASSERT_NE(image, nullptr);
    int opaque = 0;
    for (int dy = 0; dy < 32; ++dy) {
        for (int dx = 0; dx < 32; ++dx) {
            // Only fully opaque icon pixels are compared, since semi-transparent ones blend with
            // the background.
            if (qAlpha(image->pixel(dx, dy)) != 255)
                continue;
            ++opaque;
            ASSERT_EQ(Image().pixel(x + dx, y + dy), image->pixel(dx, dy)) << dx << ", " << dy;
        }
    }
    // Guards against an icon with no opaque pixels, which would let the loop check nothing.
    EXPECT_GT(opaque, 0);
}

TEST_F(MinimisedPaintTest, FirstPassAfterRestoringDrawsTheNeedleAgain)
{
    StartFromScratch();
    SetState(-0.5f, TRUE, 0);
    dlg.OnPaint();
    const QImage before = Image().copy();

    Minimise();
    dlg.OnPaint();
    // Confirms that the minimised pass changed the picture, so the final match proves the restored
    // pass redrew the needle.
    ASSERT_FALSE(Image() == before);

    QWidget* window = TopLevelOf(QString::fromUtf8(platform::testing::Frame(dlg).title.c_str()));
    window->showNormal();
    platform::testing::ProcessEvents();
    ASSERT_FALSE(::IsIconic(dlg.m_hWnd));
    // Repaints the background first, so the result depends only on this pass.
    Surface().Fill(kBackground);
    dlg.OnPaint();
    EXPECT_TRUE(Image() == before);
}
