// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/testing/menu_testing.h"

#include "platform/window/menu.h"
#include "platform/window/menu_record.h"

namespace platform::testing {

TestPopup::TestPopup() : m_record(std::make_unique<MenuRecord>()) {}

TestPopup::~TestPopup() = default;

CMenu& TestPopup::Menu()
{
    return m_record->menu;
}

HMENU TestPopup::Handle()
{
    return m_record.get();
}

void TestPopup::AppendPopup(TestPopup& nested, const char* text)
{
    MenuRecord::Item item;
    item.flags = MF_POPUP;
    item.text = text;
    item.popup = std::move(nested.m_record);
    m_record->items.push_back(std::move(item));
}

UINT MenuItemFlags(const CMenu& menu, UINT position)
{
    if (menu.m_hMenu == nullptr || position >= menu.m_hMenu->items.size())
        return 0xFFFFFFFF;
    return menu.m_hMenu->items[position].flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_POPUP | MF_SEPARATOR);
}

std::string MenuItemText(const CMenu& menu, UINT position)
{
    if (menu.m_hMenu == nullptr || position >= menu.m_hMenu->items.size())
        return {};
    return menu.m_hMenu->items[position].text;
}

void RemoveMenuItem(CMenu& menu, UINT position)
{
    if (menu.m_hMenu != nullptr && position < menu.m_hMenu->items.size())
        menu.m_hMenu->items.erase(menu.m_hMenu->items.begin() + position);
}

} // namespace platform::testing
