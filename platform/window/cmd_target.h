// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "platform/base/geometry.h"
#include "platform/win_types.h"
#include "platform/window/messages.h"

class CCmdTarget;
class CCmdUI;
class CMenu;

// A message map is a table per class: each entry binds one message, one
// command identifier or one command-update identifier to a member handler.
// The table of a class points at the table of its base, so a lookup walks
// from the most derived class towards CCmdTarget.

enum class MessageEntryKind {
    Message,       // a window message, matched by its number
    Command,       // WM_COMMAND with one identifier
    CommandUpdate, // the request for the state of the menu item with one identifier
};

struct MessageMapEntry {
    MessageEntryKind kind;
    UINT message; // the message number; WM_COMMAND for commands and updates
    UINT id;      // the command identifier (commands and updates only)
    // Calls the handler on `target`. `update` is set for command updates.
    LRESULT (*invoke)(CCmdTarget* target, WPARAM wParam, LPARAM lParam, CCmdUI* update);
};

struct MessageMap {
    const MessageMap* base;
    const MessageMapEntry* entries;
    std::size_t count;

    // The entry of `kind` for a message number (Message) or a command
    // identifier (Command, CommandUpdate), from this class's table towards
    // the root; null without one.
    const MessageMapEntry* Find(MessageEntryKind kind, UINT messageOrId) const
    {
        for (const MessageMap* map = this; map != nullptr; map = map->base) {
            for (std::size_t i = 0; i < map->count; ++i) {
                const MessageMapEntry& entry = map->entries[i];
                if (entry.kind == kind && (kind == MessageEntryKind::Message ? entry.message : entry.id) == messageOrId)
                    return &entry;
            }
        }
        return nullptr;
    }
};

namespace message_map_detail {

template <class F>
struct MemberTraits;
template <class T, class R, class... A>
struct MemberTraits<R (T::*)(A...)> {
    using Class = T;
};
template <auto Fn>
using ClassOf = typename MemberTraits<decltype(Fn)>::Class;

template <auto Fn>
ClassOf<Fn>* As(CCmdTarget* target)
{
    return static_cast<ClassOf<Fn>*>(target);
}

inline CPoint PointFrom(LPARAM lParam)
{
    return CPoint(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                  static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam))));
}

inline CMenu* MenuFromWParam(WPARAM wParam)
{
    return reinterpret_cast<HMENU>(wParam);
}

} // namespace message_map_detail

// Entry makers, one per message signature. Each takes the handler as a
// template argument: `MapPaint<&CTunerDlg::OnPaint>()`.

template <auto Fn> // void Fn(UINT nID, LPARAM lParam)
constexpr MessageMapEntry MapSysCommand()
{
    return {MessageEntryKind::Message, WM_SYSCOMMAND, 0, [](CCmdTarget* t, WPARAM wp, LPARAM lp, CCmdUI*) -> LRESULT {
                (message_map_detail::As<Fn>(t)->*Fn)(static_cast<UINT>(wp), lp);
                return 0;
            }};
}

template <auto Fn> // void Fn()
constexpr MessageMapEntry MapPaint()
{
    return {MessageEntryKind::Message, WM_PAINT, 0, [](CCmdTarget* t, WPARAM, LPARAM, CCmdUI*) -> LRESULT {
                (message_map_detail::As<Fn>(t)->*Fn)();
                return 0;
            }};
}

template <auto Fn> // HCURSOR Fn()
constexpr MessageMapEntry MapQueryDragIcon()
{
    return {MessageEntryKind::Message, WM_QUERYDRAGICON, 0, [](CCmdTarget* t, WPARAM, LPARAM, CCmdUI*) -> LRESULT {
                return reinterpret_cast<LRESULT>((message_map_detail::As<Fn>(t)->*Fn)());
            }};
}

template <auto Fn> // void Fn(UINT_PTR nIDEvent)
constexpr MessageMapEntry MapTimer()
{
    return {MessageEntryKind::Message, WM_TIMER, 0, [](CCmdTarget* t, WPARAM wp, LPARAM, CCmdUI*) -> LRESULT {
                (message_map_detail::As<Fn>(t)->*Fn)(static_cast<UINT_PTR>(wp));
                return 0;
            }};
}

template <auto Fn> // void Fn(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
constexpr MessageMapEntry MapInitMenuPopup()
{
    return {MessageEntryKind::Message, WM_INITMENUPOPUP, 0, [](CCmdTarget* t, WPARAM wp, LPARAM lp, CCmdUI*) -> LRESULT {
                const auto packed = static_cast<std::uintptr_t>(lp);
                (message_map_detail::As<Fn>(t)->*Fn)(message_map_detail::MenuFromWParam(wp), LOWORD(packed),
                                                     HIWORD(packed) != 0 ? TRUE : FALSE);
                return 0;
            }};
}

template <auto Fn> // BOOL Fn(UINT nFlags, short zDelta, CPoint pt)
constexpr MessageMapEntry MapMouseWheel()
{
    return {MessageEntryKind::Message, WM_MOUSEWHEEL, 0, [](CCmdTarget* t, WPARAM wp, LPARAM lp, CCmdUI*) -> LRESULT {
                return (message_map_detail::As<Fn>(t)->*Fn)(LOWORD(wp), static_cast<short>(HIWORD(wp)),
                                                            message_map_detail::PointFrom(lp));
            }};
}

template <auto Fn> // void Fn(UINT nFlags, CPoint point)
constexpr MessageMapEntry MapRButtonDown()
{
    return {MessageEntryKind::Message, WM_RBUTTONDOWN, 0, [](CCmdTarget* t, WPARAM wp, LPARAM lp, CCmdUI*) -> LRESULT {
                (message_map_detail::As<Fn>(t)->*Fn)(static_cast<UINT>(wp), message_map_detail::PointFrom(lp));
                return 0;
            }};
}

template <UINT Message, auto Fn> // LRESULT Fn(WPARAM wParam, LPARAM lParam)
constexpr MessageMapEntry MapMessage()
{
    return {MessageEntryKind::Message, Message, 0, [](CCmdTarget* t, WPARAM wp, LPARAM lp, CCmdUI*) -> LRESULT {
                return (message_map_detail::As<Fn>(t)->*Fn)(wp, lp);
            }};
}

template <UINT Id, auto Fn> // void Fn()
constexpr MessageMapEntry MapCommand()
{
    return {MessageEntryKind::Command, WM_COMMAND, Id, [](CCmdTarget* t, WPARAM, LPARAM, CCmdUI*) -> LRESULT {
                (message_map_detail::As<Fn>(t)->*Fn)();
                return 0;
            }};
}

template <UINT Id, auto Fn> // void Fn(CCmdUI* pCmdUI)
constexpr MessageMapEntry MapCommandUpdate()
{
    return {MessageEntryKind::CommandUpdate, WM_COMMAND, Id, [](CCmdTarget* t, WPARAM, LPARAM, CCmdUI* ui) -> LRESULT {
                (message_map_detail::As<Fn>(t)->*Fn)(ui);
                return 0;
            }};
}

// A class with a table declares
//     static const MessageMap* GetThisMessageMap();
//     const MessageMap* GetMessageMap() const override;
// and defines the first as a static table of entries whose base is the base
// class's GetThisMessageMap(); the second returns the first.

// The root of every class that receives messages and commands: it owns the
// message-map lookup and the command routing.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    static const MessageMap* GetThisMessageMap()
    {
        static const MessageMap map{nullptr, nullptr, 0};
        return &map;
    }
    virtual const MessageMap* GetMessageMap() const { return GetThisMessageMap(); }

    // Routes a command (update == nullptr) or a command update (update set)
    // with identifier `id` to this object's handler. True when a handler ran.
    virtual BOOL OnCmdMsg(UINT id, CCmdUI* update)
    {
        const auto kind = update ? MessageEntryKind::CommandUpdate : MessageEntryKind::Command;
        const MessageMapEntry* entry = GetMessageMap()->Find(kind, id);
        if (entry == nullptr)
            return FALSE;
        entry->invoke(this, id, 0, update);
        return TRUE;
    }

    // True when this object's table has a command handler for `id`.
    BOOL HasCommandHandler(UINT id) const
    {
        return GetMessageMap()->Find(MessageEntryKind::Command, id) != nullptr ? TRUE : FALSE;
    }
};
