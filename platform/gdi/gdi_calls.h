// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gdi/gdi_object_calls.h"
#include "platform/win_types.h"

// Handle calls of the drawing services. Coordinates are pixels of the
// device context's surface; drawing outside it is clipped.

// A device context of the window's client area with default attributes:
// black 1-pixel pen, white brush, the system font, black text on an opaque
// white background, current position (0, 0). Null when `hWnd` is not a
// window with a surface.
HDC GetDC(HWND hWnd);
// Gives back a context from GetDC and shows what was drawn; 1 on success,
// 0 when `hDC` is not a context of `hWnd` taken with GetDC.
int ReleaseDC(HWND hWnd, HDC hDC);
// Deletes a context made over a surface without a window.
BOOL DeleteDC(HDC hDC);

// Sets the current position; the previous one goes to `previous` if given.
BOOL MoveToEx(HDC hDC, int x, int y, POINT* previous);
// A line with the current pen from the current position to (x, y), which
// becomes the current position. A 1-pixel line leaves out its last pixel.
BOOL LineTo(HDC hDC, int x, int y);
// A rectangle with corners rounded by a width x height ellipse, outlined
// with the current pen and filled with the current brush. The figure lies
// inside left..right-1, top..bottom-1 for a 1-pixel pen; a wider pen is
// centred on that outline.
BOOL RoundRect(HDC hDC, int left, int top, int right, int bottom, int width, int height);
// Fills the rectangle, right and bottom edges excluded, with `hBrush`
// without selecting it. 1 on success, 0 otherwise.
int FillRect(HDC hDC, const RECT* rect, HBRUSH hBrush);
// `count` characters of the UTF-8 `text` (-1: all of it) in the current
// font and text colour, the top-left corner of the first cell at (x, y).
// In OPAQUE mode the cells are filled with the background colour first.
BOOL TextOut(HDC hDC, int x, int y, LPCTSTR text, int count);
// The icon's large image with its top-left corner at (x, y).
BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon);

// Each returns the previous value; CLR_INVALID / 0 for a dead context.
COLORREF SetTextColor(HDC hDC, COLORREF colour);
COLORREF SetBkColor(HDC hDC, COLORREF colour);
int SetBkMode(HDC hDC, int mode);
COLORREF GetTextColor(HDC hDC);
COLORREF GetBkColor(HDC hDC);
int GetBkMode(HDC hDC);
BOOL GetCurrentPositionEx(HDC hDC, POINT* position);
// The current object of one kind (OBJ_PEN, OBJ_BRUSH, OBJ_FONT) in `hDC`;
// null for a dead context or another kind.
HGDIOBJ GetCurrentObject(HDC hDC, UINT kind);

// LOGPIXELSX / LOGPIXELSY: the screen's logical resolution in pixels per
// inch, rounded. 0 for other indices.
int GetDeviceCaps(HDC hDC, int index);
// SM_CXICON / SM_CYICON: 32; SM_CXSMICON / SM_CYSMICON: 16; 0 otherwise.
int GetSystemMetrics(int index);

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
