// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/window/message_map.h"

class CCmdUI;

// The root of every class that receives commands: it owns the message-map
// lookup and the command routing.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;

    // Routes a command (update == nullptr) or a command update (update set)
    // with identifier `id` to this object's handler. True when a handler ran.
    virtual BOOL OnCmdMsg(UINT id, CCmdUI* update);

    // True when this object's table has a command handler for `id`.
    BOOL HasCommandHandler(UINT id) const;
};
