// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QImage>

#include <functional>

#include "platform/drawing/gdi_objects.h"
#include "platform/win_types.h"

// The persistent pixels of a window's client area. Every drawing call of
// the layer paints into this image; the window host shows it on the screen
// when the surface is presented. Positions are logical pixels; the image
// holds `ratio` device pixels for each of them in each direction, so that a
// screen of twice the density gets lines twice as thick and text drawn at
// its own resolution.
class RasterSurface final {
public:
    RasterSurface(int width, int height, COLORREF fill, int ratio = 1);
    RasterSurface(const RasterSurface&) = delete;
    RasterSurface& operator=(const RasterSurface&) = delete;

    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }
    // The size in logical pixels.
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Ratio() const { return m_ratio; }

    void Fill(COLORREF colour);

    // Notes where a drawing call set pixels, in device or logical pixels.
    void MarkChanged(const QRect& devicePixels);
    void MarkChangedLogical(const QRect& logicalPixels);
    // The logical rectangle that holds every pixel that differs from what
    // the last call handed out (the whole surface the first time; empty when
    // no pixel changed). Only where drawing went is compared.
    QRect TakeChanged();

    // What TellPresenter calls: the window host presents the changed
    // pixels with it.
    void SetPresenter(std::function<void()> presenter);
    // Tells the presenter, if any, that drawing has ended.
    void TellPresenter();

private:
    int m_width;
    int m_height;
    int m_ratio;
    QImage m_image;
    // Where drawing went since the last TakeChanged, in device pixels.
    QRect m_drawn;
    // The pixels as TakeChanged last handed them out; null before that.
    QImage m_shown;
    std::function<void()> m_presenter;
};

// The Qt colour of a COLORREF (0x00BBGGRR), fully opaque.
QColor ToQColor(COLORREF colour);

// The device-pixel ratio that the screen asks a new surface to have: the
// screen's ratio rounded up to a whole number, 1 without a screen.
int ScreenSurfaceRatio();

namespace platform {

// The toolkit font that draws a font description: the face through the
// system's font matching ("System" and an empty face give Liberation Sans),
// a negative height as the em height in pixels, a positive one as the cell
// height, weight 0 as normal. Glyphs are drawn without antialiasing, so the
// same text always sets the same pixels.
QFont ToQFont(const LOGFONT& logFont);

} // namespace platform
