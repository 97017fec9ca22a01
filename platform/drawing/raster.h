// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pixel work of the drawing calls, done with Qt: the persistent surface
// of a window's client area, the drawing into it, fonts and icons. The
// framework's own headers name no Qt type; their sources and the window
// layer's include this.

#include <QFont>
#include <QImage>

#include <cstddef>
#include <functional>
#include <string_view>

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

// The icon in an icon file's bytes, the resource `id`: made once and kept
// for the program's life; null when the file holds no image.
HICON IconFromFile(UINT id, const unsigned char* data, std::size_t size);

// The image of an icon of the given size (32 or 16 pixels; 0: the icon's
// own size); null when there is none.
const QImage* IconImage(HICON hIcon, int size = 0);

} // namespace platform

// Drawing into a surface, without antialiasing, so that the same call always
// sets the same pixels. Everything is clipped to the surface.
namespace platform::raster {

// A line with `pen` from `from` to `to`. A 1-pixel pen leaves out the last
// pixel; wider pens have round ends.
void Line(RasterSurface& surface, const CPen& pen, POINT from, POINT to);
// See ::RoundRect.
void RoundRect(RasterSurface& surface, const CPen& pen, const CBrush& brush, const RECT& box, int ellipseWidth,
               int ellipseHeight);
// left..right-1 by top..bottom-1 in the brush's colour.
void FillRect(RasterSurface& surface, const RECT& box, const CBrush& brush);
// UTF-8 text, the top-left corner of its first cell at `topLeft`; in OPAQUE
// mode the cells are filled with `bkColour` first.
void Text(RasterSurface& surface, const CFont& font, POINT topLeft, std::string_view text,
          COLORREF textColour, int bkMode, COLORREF bkColour);
// The icon's large image (`size` pixels square) with its top-left corner at
// (x, y); false when the icon has no such image.
bool Icon(RasterSurface& surface, int x, int y, HICON hIcon, int size);

// The screen's logical vertical resolution in pixels per inch, rounded; 96
// without a screen.
int ScreenLogicalDpiY();

} // namespace platform::raster
