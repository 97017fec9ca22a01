#include "platform/window/menu.h"

#include <algorithm>
#include <cstring>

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

MenuRecord::~MenuRecord()
{
    // A wrapper that outlives its record must not point at it.
    if (wrapper != nullptr && wrapper != permanentWrapper.get())
        wrapper->m_hMenu = nullptr;
}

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

CMenu::~CMenu()
{
    if (m_owns)
        delete m_hMenu;
    else if (m_hMenu != nullptr && m_hMenu->wrapper == this)
        m_hMenu->wrapper = nullptr;
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    if (hMenu == nullptr)
        return nullptr;
    if (hMenu->wrapper == nullptr) {
        hMenu->permanentWrapper = std::make_unique<CMenu>();
        hMenu->permanentWrapper->m_hMenu = hMenu;
        hMenu->wrapper = hMenu->permanentWrapper.get();
    }
    return hMenu->wrapper;
}

BOOL CMenu::CreatePopupMenu()
{
    if (m_hMenu != nullptr)
        return FALSE;
    m_hMenu = new MenuRecord;
    m_hMenu->wrapper = this;
    m_owns = true;
    return TRUE;
}

BOOL CMenu::LoadMenu(UINT id)
{
    if (m_hMenu != nullptr)
        return FALSE;
    auto record = platform::BuildMenuRecord(id);
    if (!record)
        return FALSE;
    m_hMenu = record.release();
    m_hMenu->wrapper = this;
    m_owns = true;
    return TRUE;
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

UINT CMenu::GetMenuState(UINT item, UINT flags) const
{
    const auto* found = FindItem(m_hMenu, item, flags);
    if (found == nullptr)
        return kNoItem;
    return found->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_POPUP | MF_SEPARATOR);
}

int CMenu::GetMenuString(UINT item, char* text, int maxCount, UINT flags) const
{
    const auto* found = FindItem(m_hMenu, item, flags);
    if (found == nullptr)
        return 0;
    const int length = static_cast<int>(found->text.size());
    if (text != nullptr && maxCount > 0) {
        const int copied = std::min(length, maxCount - 1);
        std::memcpy(text, found->text.data(), static_cast<std::size_t>(copied));
        text[copied] = '\0';
        return copied;
    }
    return length;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idNewItem, LPCTSTR text)
{
    if (m_hMenu == nullptr)
        return FALSE;
    MenuRecord::Item item;
    item.flags = flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR);
    if (flags & MF_POPUP) {
        // The new item takes over the popup that idNewItem names.
        auto* popup = reinterpret_cast<MenuRecord*>(idNewItem);
        if (popup == nullptr)
            return FALSE;
        CMenu* owner = popup->wrapper;
        if (owner != nullptr && owner->m_owns) {
            owner->m_owns = false;
        }
        item.popup.reset(popup);
        item.flags |= MF_POPUP;
    } else {
        item.id = static_cast<UINT>(idNewItem);
    }
    if (!(flags & MF_SEPARATOR) && text != nullptr)
        item.text = text;
    m_hMenu->items.push_back(std::move(item));
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags)
{
    if (m_hMenu == nullptr)
        return FALSE;
    auto& items = m_hMenu->items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool match = (flags & MF_BYPOSITION) ? i == position
                                                   : (!(items[i].flags & MF_POPUP) && items[i].id == position);
        if (match) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            return TRUE;
        }
    }
    return FALSE;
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
