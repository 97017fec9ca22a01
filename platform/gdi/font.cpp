// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/font.h"

#include <cstring>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_calls.h"
#include "platform/gdi/gdi_object_record.h"
#include "platform/backend.h"

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont)
{
    if (m_hObject)
        return FALSE;
    return Attach(::CreateFontIndirect(logFont));
}

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC* pDC)
{
    LOGFONT logFont {};
    logFont.lfCharSet = DEFAULT_CHARSET;
    if (faceName)
        std::strncpy(logFont.lfFaceName, faceName, LF_FACESIZE - 1);
    const int pixelsPerInch = pDC ? ::GetDeviceCaps(pDC->m_hDC, LOGPIXELSY) : platform::raster::ScreenLogicalDpiY();
    logFont.lfHeight = -(pixelsPerInch * pointSize / 720);
    return CreateFontIndirect(&logFont);
}

BOOL CFont::GetLogFont(LOGFONT* logFont) const
{
    GdiObjectRecord* record = m_hObject;
    if (!record || record->kind != GdiObjectRecord::Kind::Font || !logFont)
        return FALSE;
    *logFont = record->font;
    return TRUE;
}
