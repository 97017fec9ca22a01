// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/cstring.h"
#include "platform/window/resources.h"

BOOL CString::LoadString(UINT id)
{
    // An unknown identifier still replaces the contents, with an empty string, and returns false.
    const char* text = platform::FindString(id);
    *this = CString(text != nullptr ? text : "");
    return text != nullptr ? TRUE : FALSE;
}
