// SPDX-License-Identifier: GPL-3.0-or-later
// Version information VS_VERSION_INFO.

#include "res/version.h"

namespace {

// Version-resource constants given by value, with their SDK names in the trailing comments.
constexpr DWORD kOsWindows32 = 4; // VOS__WINDOWS32
constexpr DWORD kTypeApp = 1;     // VFT_APP

} // namespace

// The string-table key is the two translation words in hex, joined: 0x0409 and 0x04B0 give
// "040904b0". The version numbers 1, 0, 0, 1 match the FileVersion and ProductVersion texts.
const VersionInfo kVersionInfo{
    .fileVersion = {1, 0, 0, 1},
    .productVersion = {1, 0, 0, 1},
    .fileFlagsMask = 0x3F,
    .fileFlags = 0,
    .fileOs = kOsWindows32,
    .fileType = kTypeApp,
    .fileSubtype = 0,
    .stringTable = "040904b0",
    .strings =
        {
            {"Comments", ""},
            {"CompanyName", ""},
            {"FileDescription", "Zawirak MFC Application"},
            {"FileVersion", "1, 0, 0, 1"},
            {"InternalName", "Zawirak"},
            {"LegalTrademarks", ""},
            {"OriginalFilename", "Zawirak.EXE"},
            {"PrivateBuild", ""},
            {"ProductName", "Zawirak Application"},
            {"ProductVersion", "1, 0, 0, 1"},
            {"SpecialBuild", ""},
        },
    .translation = {0x0409, 0x04B0},
};
