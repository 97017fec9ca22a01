// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "platform/win_types.h"

class CMenu;

namespace platform {
class MenuWidget;
}

// Menus made and read by tests, beyond what the framework offers programs.
namespace platform::testing {

// A popup menu of a test's own, for the update pass to walk.
class TestPopup final {
public:
    TestPopup();
    ~TestPopup();
    TestPopup(const TestPopup&) = delete;
    TestPopup& operator=(const TestPopup&) = delete;

    CMenu& Menu();
    HMENU Handle();
    // Appends `nested` as a popup item; `nested` is empty afterwards.
    void AppendPopup(TestPopup& nested, const char* text);

private:
    std::unique_ptr<MenuWidget> m_widget;
};

// MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_POPUP and MF_SEPARATOR of the item
// at `position`; 0xFFFFFFFF when there is none.
UINT MenuItemFlags(const CMenu& menu, UINT position);
std::string MenuItemText(const CMenu& menu, UINT position);
// Removes the item at `position`, as an update handler may do.
void RemoveMenuItem(CMenu& menu, UINT position);

} // namespace platform::testing
