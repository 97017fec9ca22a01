// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/drawing/dc.h"
#include "platform/win_types.h"

class CWnd;

// A context over a window's client area for the duration of painting it.
// Constructing it marks the window's requested paint done; it raises
// CResourceException when the window has no surface. Destroying it shows
// what was drawn.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
};
