// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/framework.h"
#include "platform/testing/gdi_testing.h"
#include "platform/gdi/surface_dc.h"
#include "platform/qt/raster_surface.h"
#include "tests/support/surface_pixels.h"

// A device context over a surface of its own, as a window's would be.
class SurfaceDcTest : public ::testing::Test {
protected:
    static constexpr COLORREF kPaper = RGB(0, 0, 60);
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 180;

    void SetUp() override
    {
        m_hDC = platform::CreateSurfaceDC(&m_surface);
        m_pDC = CDC::FromHandle(m_hDC);
        ASSERT_NE(m_pDC, nullptr);
    }

    void TearDown() override
    {
        platform::testing::ClearInjectedFailures();
        if (m_hDC)
            DeleteDC(m_hDC);
    }

    const QImage& Image() const { return m_surface.Image(); }
    COLORREF Pixel(int x, int y) const { return test_support::PixelAt(Image(), x, y); }
    QRect Ink(QRect area = QRect()) const { return test_support::InkExtent(Image(), kPaper, area); }

    RasterSurface m_surface { kWidth, kHeight, kPaper };
    HDC m_hDC = nullptr;
    CDC* m_pDC = nullptr;
};
