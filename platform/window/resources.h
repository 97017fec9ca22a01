// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

#include "platform/win_types.h"

// Window, dialog and control style bits used by the templates.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD DS_SETFONT = 0x00000040;
constexpr DWORD DS_MODALFRAME = 0x00000080;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

constexpr DWORD BS_DEFPUSHBUTTON = 0x00000001;
constexpr DWORD SS_LEFT = 0x00000000;
constexpr DWORD SS_BITMAP = 0x0000000E;

// The program's resources, by number: what a resource script declares.
// The program defines the lookups below (each returns null for an unknown
// identifier); the window layer loads its resources through them.

struct DialogControlTemplate {
    enum class Kind { PushButton, StaticText, StaticBitmap };
    Kind kind;
    int id;
    const char* text; // UTF-8; null for a bitmap
    UINT imageId;     // the bitmap resource of a StaticBitmap
    short x, y, cx, cy;
    DWORD style;
};

struct DialogTemplate {
    bool extended;
    short x, y, cx, cy;
    DWORD style;
    DWORD exStyle;
    UINT menuId;         // 0 for no menu
    const char* caption; // UTF-8
    WORD pointSize;
    const char* faceName;
    std::vector<DialogControlTemplate> controls;
    // The smallest client area in pixels, whatever the font makes of the
    // size in dialog units: for windows that draw at fixed pixel positions.
    short minClientWidth = 0;
    short minClientHeight = 0;
};

struct MenuItemTemplate {
    const char* text; // null for a separator
    UINT id;
    UINT flags; // MF_CHECKED, MF_GRAYED, MF_POPUP ...
    std::vector<MenuItemTemplate> popup;
    // What assistive technology calls the item where its text alone says
    // too little (null: the text).
    const char* accessibleName = nullptr;
};

struct BinaryResource {
    const unsigned char* data;
    std::size_t size;
};

namespace platform {

const DialogTemplate* FindDialog(UINT id);
const std::vector<MenuItemTemplate>* FindMenu(UINT id);
const char* FindString(UINT id);
const BinaryResource* FindIcon(UINT id);
const BinaryResource* FindBitmap(UINT id);

} // namespace platform
