// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gdi/gdi_constants.h"
#include "platform/win_types.h"

// The description a font is created from. Height in pixels of the device:
// negative for the character (em) height, positive for the cell height,
// 0 for the default size. Weight 0 means normal.
struct LOGFONT {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfCharSet;
    char lfFaceName[LF_FACESIZE]; // UTF-8, zero-terminated
};
