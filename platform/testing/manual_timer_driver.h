// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win_types.h"

namespace platform {

// Timers on a clock that only moves when told to, for tests: Advance runs
// every expiry that falls within the step, in time order, each through the
// window's message dispatch, exactly as real time would. Test programs link
// this file's window timers in place of the program's own: while a manual
// clock is in use (UseManualTimers) the windows' timers run on it, otherwise
// on Qt's timers as in the program.
class ManualTimerDriver final {
public:
    void Set(HWND hWnd, UINT_PTR id, UINT milliseconds);
    bool Kill(HWND hWnd, UINT_PTR id);
    void KillAll(HWND hWnd);
    bool IsSet(HWND hWnd, UINT_PTR id) const;

    // Moves the clock on by `milliseconds`, delivering the expiries on the way.
    void Advance(std::uint64_t milliseconds);
    std::uint64_t Now() const { return m_now; }
    std::size_t Count() const { return m_timers.size(); }

private:
    struct Timer {
        HWND hWnd;
        UINT_PTR id;
        UINT period;
        std::uint64_t due;
    };

    std::vector<Timer> m_timers;
    std::uint64_t m_now = 0;
};

} // namespace platform
