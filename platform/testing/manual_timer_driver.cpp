// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/testing/manual_timer_driver.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/testing/window_testing.h"
#include "platform/window/frame.h"
#include "platform/window/messages.h"
#include "platform/window/window_timers.h"
#include "platform/window/wnd.h"

void platform::ManualTimerDriver::Set(HWND hWnd, UINT_PTR id, UINT milliseconds)
{
    // A zero period is raised to 1 ms, so every timer moves forward in time and Advance cannot
    // deliver the same expiry forever.
    const UINT period = std::max<UINT>(milliseconds, 1);
    for (auto& timer : m_timers) {
        // Setting a timer that is already set replaces its period and restarts its countdown from
        // now, so one window never holds two entries for the same id.
        if (timer.hWnd == hWnd && timer.id == id) {
            timer.period = period;
            timer.due = m_now + period;
            return;
        }
    }
    m_timers.push_back({hWnd, id, period, m_now + period});
}

bool platform::ManualTimerDriver::Kill(HWND hWnd, UINT_PTR id)
{
    const auto before = m_timers.size();
    std::erase_if(m_timers, [&](const Timer& t) { return t.hWnd == hWnd && t.id == id; });
    // True only when an entry for this window and id existed.
    return m_timers.size() != before;
}

void platform::ManualTimerDriver::KillAll(HWND hWnd)
{
    std::erase_if(m_timers, [&](const Timer& t) { return t.hWnd == hWnd; });
}

bool platform::ManualTimerDriver::IsSet(HWND hWnd, UINT_PTR id) const
{
    return std::any_of(m_timers.begin(), m_timers.end(),
                       [&](const Timer& t) { return t.hWnd == hWnd && t.id == id; });
}

void platform::ManualTimerDriver::Advance(std::uint64_t milliseconds)
{
    const std::uint64_t end = m_now + milliseconds;
    for (;;) {
        // The earliest expiry within the step; handlers may set or kill
        // timers, so the list is searched again after each delivery.
        auto next = std::min_element(m_timers.begin(), m_timers.end(),
                                     [](const Timer& a, const Timer& b) { return a.due < b.due; });
        if (next == m_timers.end() || next->due > end)
            break;
        // The clock moves to each expiry before delivery, so a handler reading Now sees that
        // expiry's time; with period 100, due at 100 and Advance(250) from 0, deliveries come at
        // 100 and 200, the next due becomes 300 and the clock ends at 250.
        m_now = next->due;
        next->due += next->period;
        // Copied before sending because a handler that sets or kills timers may grow or erase the
        // vector and leave `next` pointing elsewhere.
        const HWND hWnd = next->hWnd;
        const UINT_PTR id = next->id;
        ::SendMessage(hWnd, WM_TIMER, id, 0);
    }
    m_now = end;
}

// The window timers of test programs.

namespace {

std::unique_ptr<platform::ManualTimerDriver>& ManualClock()
{
    // One clock for the whole process; UseManualTimers replaces it, dropping every timer the
    // earlier clock held.
    static std::unique_ptr<platform::ManualTimerDriver> clock;
    return clock;
}

} // namespace

platform::ManualTimerDriver& platform::testing::UseManualTimers()
{
    ManualClock() = std::make_unique<ManualTimerDriver>();
    return *ManualClock();
}

void platform::testing::UseRealTimers()
{
    ManualClock().reset();
}

void platform::SetWindowTimer(HWND hWnd, UINT_PTR id, UINT milliseconds)
{
    if (ManualClock()) {
        ManualClock()->Set(hWnd, id, milliseconds);
        return;
    }
    qt_timers::Start(hWnd, id, milliseconds);
}

bool platform::KillWindowTimer(HWND hWnd, UINT_PTR id)
{
    if (ManualClock())
        return ManualClock()->Kill(hWnd, id);
    return qt_timers::Stop(hWnd, id);
}

void platform::KillWindowTimers(HWND hWnd)
{
    if (ManualClock())
        ManualClock()->KillAll(hWnd);
    // Unlike setting and killing one timer, this call also reaches Qt's timers while a manual
    // clock is installed.
    qt_timers::StopAll(hWnd);
}
