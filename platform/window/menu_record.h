#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win_types.h"

class CMenu;

// The data behind an HMENU: an ordered list of items, each a command, a
// separator or a popup. A popup item owns the record of its popup.
struct MenuRecord {
    struct Item {
        UINT flags = 0; // MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_POPUP, MF_SEPARATOR
        UINT id = 0;
        std::string text;
        std::unique_ptr<MenuRecord> popup;
    };

    std::vector<Item> items;
    // The object FromHandle returns: the CMenu that created the record, or a
    // permanent wrapper made on first use.
    CMenu* wrapper = nullptr;
    std::unique_ptr<CMenu> permanentWrapper;

    ~MenuRecord();
};

namespace platform {

std::unique_ptr<MenuRecord> BuildMenuRecord(UINT resourceId);
// The standard entries of a fixed-size dialog's system menu.
std::unique_ptr<MenuRecord> BuildSystemMenuRecord();

} // namespace platform
