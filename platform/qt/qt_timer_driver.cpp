// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTimer>
#include <map>
#include <memory>
#include <utility>

#include "platform/backend.h"
#include "platform/window/messages.h"
#include "platform/window/timer_driver.h"
#include "platform/window/wnd.h"

namespace {

// Window timers on the toolkit's timers: each expiry is dispatched as
// WM_TIMER by whichever event loop runs, the modal loops included.
class QtTimerDriver final : public platform::TimerDriver {
public:
    void Set(HWND hWnd, UINT_PTR id, UINT milliseconds) override
    {
        auto& timer = m_timers[{hWnd, id}];
        if (!timer) {
            timer = std::make_unique<QTimer>();
            timer->setTimerType(Qt::PreciseTimer);
            QObject::connect(timer.get(), &QTimer::timeout, [hWnd, id] { ::SendMessage(hWnd, WM_TIMER, id, 0); });
        }
        // Setting it again starts a full period from now.
        timer->start(static_cast<int>(std::max<UINT>(milliseconds, 1)));
    }

    bool Kill(HWND hWnd, UINT_PTR id) override { return m_timers.erase({hWnd, id}) != 0; }

    void KillAll(HWND hWnd) override
    {
        for (auto it = m_timers.begin(); it != m_timers.end();)
            it = it->first.first == hWnd ? m_timers.erase(it) : std::next(it);
    }

    bool IsSet(HWND hWnd, UINT_PTR id) const override { return m_timers.count({hWnd, id}) != 0; }

private:
    std::map<std::pair<HWND, UINT_PTR>, std::unique_ptr<QTimer>> m_timers;
};

} // namespace

std::unique_ptr<platform::TimerDriver> platform::CreateRealTimeDriver()
{
    return std::make_unique<QtTimerDriver>();
}
