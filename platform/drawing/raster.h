// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pixel work of the drawing calls, done with Qt in raster.cpp (the icon
// where the window side loads icons). Declared here without Qt's types, so
// that the device context and the drawing objects include no Qt header.

#include <string_view>

#include "platform/win_types.h"

class RasterSurface;
class CBrush;
class CFont;
class CPen;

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
// Tells the surface's window, if any, that its pixels have changed.
void DrawingEnded(RasterSurface& surface);

// The screen's logical vertical resolution in pixels per inch, rounded; 96
// without a screen.
int ScreenLogicalDpiY();

} // namespace platform::raster
