// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gdi/logfont.h"
#include "platform/win_types.h"

// Handle calls that create, select and delete pens, brushes and fonts.

// Null when the pen cannot be created.
HPEN CreatePen(int style, int width, COLORREF colour);
// Null when the brush cannot be created.
HBRUSH CreateSolidBrush(COLORREF colour);
// Null when the font cannot be created.
HFONT CreateFontIndirect(const LOGFONT* logFont);
// One of the permanent objects (WHITE_BRUSH, BLACK_PEN, SYSTEM_FONT, ...);
// null for an unknown index. Deleting a stock object does nothing.
HGDIOBJ GetStockObject(int index);

// Makes `hObject` the current object of its kind in `hDC` and returns the
// one it replaces; null (and nothing changes) when either handle is null.
HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject);
// Deletes a pen, brush or font. False, without deleting, when the object is
// selected into a device context or the handle is null.
BOOL DeleteObject(HGDIOBJ hObject);
