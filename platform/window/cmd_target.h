// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <type_traits>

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

inline CPoint PointFrom(LPARAM lParam)
{
    return CPoint(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                  static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam))));
}

} // namespace message_map_detail

// The entry of `kind` for handler `Fn`: `call` unpacks the message for the
// handler (given as an object of the handler's class) and calls it; what it
// returns is the message's result, 0 for a handler that returns nothing.
template <auto Fn, class Call>
constexpr MessageMapEntry MapEntry(MessageEntryKind kind, UINT message, UINT id, Call)
{
    return {kind, message, id, [](CCmdTarget* t, WPARAM wp, LPARAM lp, CCmdUI* ui) -> LRESULT {
                auto* target = static_cast<message_map_detail::ClassOf<Fn>*>(t);
                using Result = decltype(Call{}(target, wp, lp, ui));
                if constexpr (std::is_void_v<Result>) {
                    Call{}(target, wp, lp, ui);
                    return 0;
                } else if constexpr (std::is_pointer_v<Result>) {
                    return reinterpret_cast<LRESULT>(Call{}(target, wp, lp, ui));
                } else {
                    return static_cast<LRESULT>(Call{}(target, wp, lp, ui));
                }
            }};
}

// Entry makers, one per message signature. Each takes the handler as a
// template argument: `MapPaint<&CTunerDlg::OnPaint>()`.

template <auto Fn> // void Fn(UINT nID, LPARAM lParam)
constexpr MessageMapEntry MapSysCommand()
{
    return MapEntry<Fn>(MessageEntryKind::Message, WM_SYSCOMMAND, 0,
                        [](auto* w, WPARAM wp, LPARAM lp, auto) { return (w->*Fn)(static_cast<UINT>(wp), lp); });
}

template <auto Fn> // void Fn()
constexpr MessageMapEntry MapPaint()
{
    return MapEntry<Fn>(MessageEntryKind::Message, WM_PAINT, 0, [](auto* w, auto, auto, auto) { return (w->*Fn)(); });
}

template <auto Fn> // HCURSOR Fn()
constexpr MessageMapEntry MapQueryDragIcon()
{
    return MapEntry<Fn>(MessageEntryKind::Message, WM_QUERYDRAGICON, 0,
                        [](auto* w, auto, auto, auto) { return (w->*Fn)(); });
}

template <auto Fn> // void Fn(UINT_PTR nIDEvent)
constexpr MessageMapEntry MapTimer()
{
    return MapEntry<Fn>(MessageEntryKind::Message, WM_TIMER, 0,
                        [](auto* w, WPARAM wp, auto, auto) { return (w->*Fn)(static_cast<UINT_PTR>(wp)); });
}

template <auto Fn> // void Fn(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
constexpr MessageMapEntry MapInitMenuPopup()
{
    return MapEntry<Fn>(MessageEntryKind::Message, WM_INITMENUPOPUP, 0, [](auto* w, WPARAM wp, LPARAM lp, auto) {
        const auto packed = static_cast<std::uintptr_t>(lp);
        return (w->*Fn)(reinterpret_cast<HMENU>(wp), LOWORD(packed), HIWORD(packed) != 0 ? TRUE : FALSE);
    });
}

template <auto Fn> // BOOL Fn(UINT nFlags, short zDelta, CPoint pt)
constexpr MessageMapEntry MapMouseWheel()
{
    return MapEntry<Fn>(MessageEntryKind::Message, WM_MOUSEWHEEL, 0, [](auto* w, WPARAM wp, LPARAM lp, auto) {
        return (w->*Fn)(LOWORD(wp), static_cast<short>(HIWORD(wp)), message_map_detail::PointFrom(lp));
    });
}

template <auto Fn> // void Fn(UINT nFlags, CPoint point)
constexpr MessageMapEntry MapRButtonDown()
{
    return MapEntry<Fn>(MessageEntryKind::Message, WM_RBUTTONDOWN, 0, [](auto* w, WPARAM wp, LPARAM lp, auto) {
        return (w->*Fn)(static_cast<UINT>(wp), message_map_detail::PointFrom(lp));
    });
}

template <UINT Message, auto Fn> // LRESULT Fn(WPARAM wParam, LPARAM lParam)
constexpr MessageMapEntry MapMessage()
{
    return MapEntry<Fn>(MessageEntryKind::Message, Message, 0,
                        [](auto* w, WPARAM wp, LPARAM lp, auto) { return (w->*Fn)(wp, lp); });
}

template <UINT Id, auto Fn> // void Fn()
constexpr MessageMapEntry MapCommand()
{
    return MapEntry<Fn>(MessageEntryKind::Command, WM_COMMAND, Id,
                        [](auto* w, auto, auto, auto) { return (w->*Fn)(); });
}

template <UINT Id, auto Fn> // void Fn(CCmdUI* pCmdUI)
constexpr MessageMapEntry MapCommandUpdate()
{
    return MapEntry<Fn>(MessageEntryKind::CommandUpdate, WM_COMMAND, Id,
                        [](auto* w, auto, auto, CCmdUI* ui) { return (w->*Fn)(ui); });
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
};

// The command-update object: asks the handler of one menu item's command
// for the item's state and applies the answer to the menu.
class CCmdUI {
public:
    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CMenu* m_pParentMenu = nullptr;
    UINT m_nIndexMax = 0;

    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);

    // Looks for an update handler for m_nID, first in `target`'s table and
    // then along the command routing, and calls it. Without one, and with
    // `disableIfNoHandler`, enables the item exactly when a command handler
    // for m_nID exists. Identifier 0 and those whose low word is 0xFFFF are
    // left alone. True when an update handler ran.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);
};
