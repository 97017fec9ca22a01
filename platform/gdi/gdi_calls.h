// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win_types.h"

// Handle calls of the drawing services. Coordinates are pixels of the
// device context's surface; drawing outside it is clipped.

// A new device context (see CDC) over the window's client area; null when
// `hWnd` is not a window with a surface.
HDC GetDC(HWND hWnd);
// Ends a context from GetDC and shows what was drawn; 1 on success, 0 when
// `hDC` is not a context of `hWnd`.
int ReleaseDC(HWND hWnd, HDC hDC);

// A rectangle with corners rounded by a width x height ellipse, outlined
// with the current pen and filled with the current brush. The figure lies
// inside left..right-1, top..bottom-1 for a 1-pixel pen; a wider pen is
// centred on that outline.
BOOL RoundRect(HDC hDC, int left, int top, int right, int bottom, int width, int height);
// Fills the rectangle, right and bottom edges excluded, with `hBrush`
// without selecting it. 1 on success, 0 otherwise.
int FillRect(HDC hDC, const RECT* rect, HBRUSH hBrush);

// SM_CXICON / SM_CYICON: 32; SM_CXSMICON / SM_CYSMICON: 16; 0 otherwise.
int GetSystemMetrics(int index);
