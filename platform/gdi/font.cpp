// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/font.h"

#include <cstring>

#include "platform/backend.h"

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC*)
{
    if (!Create(platform::gdi::ledger::ObjectKind::Font))
        return FALSE;
    // Zeroing the whole description first also terminates the face name, because the copy below
    // stops one byte short of the array.
    m_logFont = LOGFONT {};
    m_logFont.lfCharSet = DEFAULT_CHARSET;
    if (faceName)
        std::strncpy(m_logFont.lfFaceName, faceName, LF_FACESIZE - 1);
    // For example, at 96 logical dpi and 120 tenths of a point, 96*120/720 gives 16, which is
    // stored as -16, an em height.
    m_logFont.lfHeight = -(platform::raster::ScreenLogicalDpiY() * pointSize / 720);
    return TRUE;
}
