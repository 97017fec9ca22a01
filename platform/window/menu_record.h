// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win_types.h"
#include "platform/window/menu.h"

// The data behind an HMENU: an ordered list of items, each a command, a
// separator or a popup. A popup item owns the record of its popup.
struct MenuRecord {
    struct Item {
        UINT flags = 0; // MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_POPUP, MF_SEPARATOR
        UINT id = 0;
        std::string text;
        std::unique_ptr<MenuRecord> popup;
    };

    MenuRecord() { menu.m_hMenu = this; }
    MenuRecord(const MenuRecord&) = delete;
    MenuRecord& operator=(const MenuRecord&) = delete;

    std::vector<Item> items;
    // What CMenu::FromHandle gives for this menu.
    CMenu menu;
};

namespace platform {

std::unique_ptr<MenuRecord> BuildMenuRecord(UINT resourceId);
// The standard entries of a fixed-size dialog's system menu.
std::unique_ptr<MenuRecord> BuildSystemMenuRecord();

} // namespace platform
