// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gdi/gdi_object.h"
#include "platform/gdi/logfont.h"

class CDC;

// A font. Creation failures are reported by the result, never thrown; a
// font that could not be created holds no handle.
class CFont : public CGdiObject {
public:
    // The description the font was created from.
    LOGFONT m_logFont {};

    CFont() = default;

    // `pointSize` in tenths of a point. The height in pixels is
    // -(the screen's logical pixels per inch * pointSize / 720); character
    // set DEFAULT_CHARSET, every other field zero. `pDC` draws on the screen
    // and changes nothing.
    BOOL CreatePointFont(int pointSize, LPCTSTR faceName, CDC* pDC = nullptr);
};
