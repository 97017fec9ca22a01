// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's version information (VS_VERSION_INFO): numbers, flags and
// the texts of its string table.

#include <utility>
#include <vector>

#include "platform/win_types.h"

struct VersionInfo {
    WORD fileVersion[4];
    WORD productVersion[4];
    DWORD fileFlagsMask;
    DWORD fileFlags;
    DWORD fileOs;
    DWORD fileType;
    DWORD fileSubtype;
    const char* stringTable; // e.g. "040904b0"
    std::vector<std::pair<const char*, const char*>> strings;
    WORD translation[2];
};

extern const VersionInfo kVersionInfo;
