// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gdi/gdi_object.h"
#include "platform/gdi/logfont.h"

class CDC;

// A font. Creation failures are reported by the result, never thrown; a
// font that could not be created holds no handle.
class CFont : public CGdiObject {
public:
    CFont() = default;

    BOOL CreateFontIndirect(const LOGFONT* logFont);
    // `pointSize` in tenths of a point. The height in pixels is
    // -(LOGPIXELSY * pointSize / 720) of `pDC`, or of the screen when null;
    // character set DEFAULT_CHARSET, every other field zero.
    BOOL CreatePointFont(int pointSize, LPCTSTR faceName, CDC* pDC = nullptr);

    // The description the font was created from; false without a font.
    BOOL GetLogFont(LOGFONT* logFont) const;
};
