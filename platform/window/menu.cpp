// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/menu.h"


#include "platform/window/menu_record.h"
#include "platform/window/resources.h"

namespace {

constexpr UINT kNoItem = 0xFFFFFFFF;

MenuRecord::Item* FindItem(MenuRecord* record, UINT item, UINT flags)
{
    if (record == nullptr)
        return nullptr;
    if (flags & MF_BYPOSITION)
        return item < record->items.size() ? &record->items[item] : nullptr;
    for (auto& entry : record->items) {
        if (!(entry.flags & (MF_POPUP | MF_SEPARATOR)) && entry.id == item)
            return &entry;
    }
    // By command, popups are searched as well.
    for (auto& entry : record->items) {
        if (entry.popup) {
            if (auto* found = FindItem(entry.popup.get(), item, flags))
                return found;
        }
    }
    return nullptr;
}

void AppendTemplate(MenuRecord& record, const std::vector<MenuItemTemplate>& items)
{
    for (const auto& t : items) {
        MenuRecord::Item item;
        item.flags = t.flags;
        item.id = t.id;
        if (t.text == nullptr) {
            item.flags |= MF_SEPARATOR;
        } else {
            item.text = t.text;
        }
        if (t.flags & MF_POPUP) {
            item.popup = std::make_unique<MenuRecord>();
            AppendTemplate(*item.popup, t.popup);
        }
        record.items.push_back(std::move(item));
    }
}

} // namespace

std::unique_ptr<MenuRecord> platform::BuildMenuRecord(UINT resourceId)
{
    const auto* items = FindMenu(resourceId);
    if (items == nullptr)
        return nullptr;
    auto record = std::make_unique<MenuRecord>();
    AppendTemplate(*record, *items);
    return record;
}

std::unique_ptr<MenuRecord> platform::BuildSystemMenuRecord()
{
    auto record = std::make_unique<MenuRecord>();
    record->items.push_back({MF_STRING, SC_MOVE, "&Przenieś", nullptr});
    record->items.push_back({MF_STRING, SC_CLOSE, "&Zamknij\tAlt+F4", nullptr});
    return record;
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    return hMenu != nullptr ? &hMenu->menu : nullptr;
}

UINT CMenu::GetMenuItemCount() const
{
    return m_hMenu ? static_cast<UINT>(m_hMenu->items.size()) : kNoItem;
}

UINT CMenu::GetMenuItemID(int pos) const
{
    const auto* item = FindItem(m_hMenu, static_cast<UINT>(pos), MF_BYPOSITION);
    if (item == nullptr || item->popup)
        return kNoItem;
    if (item->flags & MF_SEPARATOR)
        return 0;
    return item->id;
}

CMenu* CMenu::GetSubMenu(int pos) const
{
    auto* item = FindItem(m_hMenu, static_cast<UINT>(pos), MF_BYPOSITION);
    return item && item->popup ? FromHandle(item->popup.get()) : nullptr;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idNewItem, LPCTSTR text)
{
    if (m_hMenu == nullptr)
        return FALSE;
    MenuRecord::Item item;
    if (flags & MF_POPUP)
        return FALSE;
    item.flags = flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR);
    item.id = static_cast<UINT>(idNewItem);
    if (!(flags & MF_SEPARATOR) && text != nullptr)
        item.text = text;
    m_hMenu->items.push_back(std::move(item));
    return TRUE;
}

UINT CMenu::CheckMenuItem(UINT item, UINT check)
{
    auto* found = FindItem(m_hMenu, item, check);
    if (found == nullptr)
        return kNoItem;
    const UINT previous = found->flags & MF_CHECKED;
    found->flags = (found->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable)
{
    auto* found = FindItem(m_hMenu, item, enable);
    if (found == nullptr)
        return kNoItem;
    const UINT previous = found->flags & (MF_GRAYED | MF_DISABLED);
    found->flags = (found->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return previous;
}
