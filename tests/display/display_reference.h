// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "platform/drawing/raster.h"
#include "platform/framework.h"

// Pictures drawn independently of the display code, on a surface of their
// own, to compare the window's pixels with.
class ReferencePicture {
public:
    ReferencePicture(int width, int height, COLORREF background)
        : m_surface(width, height, background), m_dc(&m_surface, nullptr), m_pDC(&m_dc)
    {
    }
    ReferencePicture(const ReferencePicture&) = delete;
    ReferencePicture& operator=(const ReferencePicture&) = delete;

    void Line(POINT from, POINT to, COLORREF colour)
    {
        CPen pen(PS_SOLID, 2, colour);
        CPen* kept = m_pDC->SelectObject(&pen);
        m_pDC->MoveTo(from);
        m_pDC->LineTo(to);
        m_pDC->SelectObject(kept);
    }

    // White text at (20, 120) on a transparent background, in Arial 22
    // points or, with `statusFont` false, in the context's default font.
    void StatusText(const char* text, bool statusFont = true)
    {
        CFont font;
        if (statusFont)
            font.CreatePointFont(220, "Arial", m_pDC);
        CFont* kept = m_pDC->SelectObject(&font);
        m_pDC->SetTextColor(RGB(255, 255, 255));
        m_pDC->SetBkMode(TRANSPARENT);
        m_pDC->TextOut(20, 120, text, -1);
        m_pDC->SelectObject(kept);
    }

    const QImage& Image() const { return m_surface.Image(); }

private:
    RasterSurface m_surface;
    CDC m_dc;
    CDC* m_pDC;
};
