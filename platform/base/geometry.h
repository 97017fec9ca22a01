// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win_types.h"

// Point and rectangle wrappers over the plain records, as the window and
// drawing calls take them.

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x0, int y0) : POINT{x0, y0} {}
    CPoint(POINT p) : POINT(p) {}

    bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
};

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }

    operator const RECT*() const { return this; }
};
