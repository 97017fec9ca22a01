// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gdi/dc.h"
#include "platform/win_types.h"

class CWnd;

// What BeginPaint gives: the context and the area to paint.
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;  // true when the background still has to be erased
    RECT rcPaint; // the whole client area
};

// Validates the window's update region and gives a context over its client
// area; when the window asked for its background to be erased, sends it
// WM_ERASEBKGND with that context first. Null when `hWnd` has no surface.
HDC BeginPaint(HWND hWnd, PAINTSTRUCT* paint);
// Ends painting: shows what was drawn and gives the context back.
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* paint);

// A context for the duration of painting a window: constructing it begins
// painting (raising CResourceException when it cannot), destroying it ends
// painting.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps {};

protected:
    HWND m_hWnd = nullptr;
};
