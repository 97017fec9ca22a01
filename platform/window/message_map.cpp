// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/message_map.h"

#include "platform/window/menu.h"

namespace {

// Walks a map and then each of its base maps, entries in order; the first match wins, so a derived
// map's entry hides a base's entry for the same message or identifier. Null when no map in the
// chain matches.
template <class Match>
const MessageMapEntry* FindInChain(const MessageMap* map, Match match)
{
    for (; map != nullptr; map = map->base) {
        for (std::size_t i = 0; i < map->count; ++i) {
            if (match(map->entries[i]))
                return &map->entries[i];
        }
    }
    return nullptr;
}

} // namespace

const MessageMapEntry* MessageMap::FindMessage(UINT message) const
{
    // Entries of the other kinds are passed over even when their numbers are equal, so a message
    // number and a command identifier never match each other.
    return FindInChain(this, [message](const MessageMapEntry& e) {
        return e.kind == MessageEntryKind::Message && e.message == message;
    });
}

const MessageMapEntry* MessageMap::FindCommand(UINT id) const
{
    return FindInChain(this, [id](const MessageMapEntry& e) { return e.kind == MessageEntryKind::Command && e.id == id; });
}

const MessageMapEntry* MessageMap::FindCommandUpdate(UINT id) const
{
    return FindInChain(this, [id](const MessageMapEntry& e) {
        return e.kind == MessageEntryKind::CommandUpdate && e.id == id;
    });
}

// The menu handle travels in WPARAM; a CMenu's handle is the object itself.
CMenu* message_map_detail::MenuFromWParam(WPARAM wParam)
{
    return CMenu::FromHandle(reinterpret_cast<HMENU>(wParam));
}
