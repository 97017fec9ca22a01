// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gdi/dc.h"
#include "platform/win_types.h"

class CWnd;

// A context over a window's client area for the duration of painting it.
// Constructing it validates the window's update region and, when the window
// asked for its background to be erased, sends it WM_ERASEBKGND with this
// context; it raises CResourceException when the window has no surface.
// Destroying it shows what was drawn.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
};
