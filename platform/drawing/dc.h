// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/base/geometry.h"
#include "platform/drawing/gdi_objects.h"
#include "platform/win_types.h"

class RasterSurface;

// A device context over a surface: the object is its own handle. It starts
// with the stock black 1-pixel pen, white brush and system font, black text
// on an opaque white background and the current position (0, 0).
// Destroying it presents the surface.
class CDC {
public:
    HDC m_hDC;

    // `window` is the window whose surface it is, null for none.
    CDC(RasterSurface* surface, HWND window);
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    static CDC* FromHandle(HDC hDC) { return hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    HWND Window() const { return m_window; }

    // Each makes the object current and returns the one of the same kind
    // that was current before. A null object, or one without a handle,
    // changes nothing and gives null.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);

    // Returns the previous position.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    // A line with the current pen from the current position to (x, y),
    // which becomes the current position. A 1-pixel line leaves out its
    // last pixel.
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }

    // `count` characters of the UTF-8 text (-1: all of it) in the current
    // font and text colour, its first cell's top-left corner at (x, y). In
    // OPAQUE mode the cells are filled with white first.
    BOOL TextOut(int x, int y, LPCTSTR text, int count);
    // The icon's large image with its top-left corner at (x, y).
    BOOL DrawIcon(int x, int y, HICON hIcon);

    // Each returns the previous value; an unknown mode is refused with 0.
    COLORREF SetTextColor(COLORREF colour);
    int SetBkMode(int mode);

    RasterSurface* Surface() const { return m_surface; }
    const CPen& Pen() const { return *m_pen; }
    const CBrush& Brush() const { return *m_brush; }

private:
    RasterSurface* m_surface;
    HWND m_window;
    CPen* m_pen;
    CBrush* m_brush;
    CFont* m_font;
    COLORREF m_textColour = RGB(0, 0, 0);
    int m_bkMode = OPAQUE;
    POINT m_position { 0, 0 };
};

// Drawing through a context's handle. Coordinates are pixels of the
// context's surface; drawing outside it is clipped.

// A rectangle with corners rounded by a width x height ellipse, outlined
// with the current pen and filled with the current brush. The figure lies
// inside left..right-1, top..bottom-1 for a 1-pixel pen; a wider pen is
// centred on that outline.
BOOL RoundRect(HDC hDC, int left, int top, int right, int bottom, int width, int height);
// Fills the rectangle, right and bottom edges excluded, with `hBrush`
// without selecting it. 1 on success, 0 otherwise.
int FillRect(HDC hDC, const RECT* rect, HBRUSH hBrush);
