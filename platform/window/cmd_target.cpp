// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/cmd_target.h"

// The root table has no base and no entries, so every lookup ends here.
const MessageMap* CCmdTarget::GetThisMessageMap()
{
    static const MessageMap map{nullptr, nullptr, 0};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

BOOL CCmdTarget::OnCmdMsg(UINT id, CCmdUI* update)
{
    const MessageMap* map = GetMessageMap();
    // A set `update` selects command-update entries, otherwise command entries.
    const MessageMapEntry* entry = update ? map->FindCommandUpdate(id) : map->FindCommand(id);
    if (entry == nullptr)
        return FALSE;
    // The handler's result is dropped; only whether one ran is reported.
    entry->invoke(this, id, 0, update);
    return TRUE;
}

BOOL CCmdTarget::HasCommandHandler(UINT id) const
{
    return GetMessageMap()->FindCommand(id) != nullptr ? TRUE : FALSE;
}
