// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/menu.h"

#include <QAction>
#include <QMenu>

#include "platform/qt/menu_widgets.h"

namespace {

constexpr UINT kNoItem = 0xFFFFFFFF;

QAction* ItemAt(const CMenu* menu, UINT pos)
{
    const auto actions = menu->Widget()->actions();
    return pos < static_cast<UINT>(actions.size()) ? actions[static_cast<int>(pos)] : nullptr;
}

} // namespace

UINT CMenu::GetMenuItemCount() const
{
    return static_cast<UINT>(m_pWidget->actions().size());
}

UINT CMenu::GetMenuItemID(int pos) const
{
    const QAction* action = ItemAt(this, static_cast<UINT>(pos));
    if (action == nullptr || action->menu() != nullptr)
        return kNoItem;
    return action->isSeparator() ? 0 : action->data().toUInt();
}

CMenu* CMenu::GetSubMenu(int pos) const
{
    const QAction* action = ItemAt(this, static_cast<UINT>(pos));
    return action != nullptr ? platform::MenuOf(action->menu()) : nullptr;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idNewItem, LPCTSTR text)
{
    if (flags & MF_POPUP)
        return FALSE;
    platform::AddMenuItem(m_pWidget, flags, static_cast<UINT>(idNewItem), text);
    return TRUE;
}

UINT CMenu::CheckMenuItem(UINT item, UINT check)
{
    QAction* action = ItemAt(this, item);
    if (action == nullptr)
        return kNoItem;
    const UINT previous = action->isChecked() ? MF_CHECKED : MF_UNCHECKED;
    // Only a marked item shows the mark's place; assistive technology hears
    // the item as checkable either way.
    platform::MarkCheckable(action);
    action->setCheckable((check & MF_CHECKED) != 0);
    action->setChecked((check & MF_CHECKED) != 0);
    return previous;
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable)
{
    QAction* action = ItemAt(this, item);
    if (action == nullptr)
        return kNoItem;
    const UINT previous = action->isEnabled() ? MF_ENABLED : (MF_GRAYED | MF_DISABLED);
    action->setEnabled(!(enable & (MF_GRAYED | MF_DISABLED)));
    return previous;
}
