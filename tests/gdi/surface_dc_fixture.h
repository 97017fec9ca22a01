// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/drawing/raster.h"
#include "platform/framework.h"
#include "platform/testing/gdi_testing.h"
#include "tests/support/surface_pixels.h"

// A device context over a surface of its own, made as a window's is.
class SurfaceDcTest : public ::testing::Test {
protected:
    static constexpr COLORREF kPaper = RGB(0, 0, 60);
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 180;

    void TearDown() override { platform::testing::ClearInjectedFailures(); }

    // Ends the context, as giving it back would.
    void EndContext() { m_context.reset(); }

    const QImage& Image() const { return m_surface.Image(); }
    COLORREF Pixel(int x, int y) const { return test_support::PixelAt(Image(), x, y); }
    QRect Ink(QRect area = QRect()) const { return test_support::InkExtent(Image(), kPaper, area); }

    RasterSurface m_surface { kWidth, kHeight, kPaper };
    std::unique_ptr<CDC> m_context = std::make_unique<CDC>(&m_surface, nullptr);
    CDC* m_pDC = m_context.get();
    HDC m_hDC = m_pDC;
};
