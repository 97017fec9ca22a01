// SPDX-License-Identifier: GPL-3.0-or-later
// The string table.

#include "platform/window/resources.h"
#include "res/resource.h"

const char* platform::FindString(UINT id)
{
    return id == IDS_ABOUTBOX ? "&About Zawirak" : nullptr;
}
