// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

#include "platform/win_types.h"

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
