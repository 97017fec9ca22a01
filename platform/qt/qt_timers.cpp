// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_timers.h"

#include <QTimer>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "platform/window/messages.h"
#include "platform/window/wnd.h"

namespace {

std::map<std::pair<HWND, UINT_PTR>, std::unique_ptr<QTimer>>& Timers()
{
    // Built on first use, so the map exists before any caller needs it.
    static std::map<std::pair<HWND, UINT_PTR>, std::unique_ptr<QTimer>> timers;
    return timers;
}

} // namespace

void platform::qt_timers::Start(HWND hWnd, UINT_PTR id, UINT milliseconds)
{
    // `operator[]` adds an empty slot for a new key; its timer is created and connected only once.
    auto& timer = Timers()[{hWnd, id}];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer.get(), &QTimer::timeout, [hWnd, id] { ::SendMessage(hWnd, WM_TIMER, id, 0); });
    }
    // Each start runs a full period from now; 0 ms becomes 1 ms.
    timer->start(static_cast<int>(std::max<UINT>(milliseconds, 1)));
}

bool platform::qt_timers::Stop(HWND hWnd, UINT_PTR id)
{
    // Erasing destroys the QTimer, which stops it; the result says whether one was set.
    return Timers().erase({hWnd, id}) != 0;
}

void platform::qt_timers::StopAll(HWND hWnd)
{
    // Removes every timer of the window, whatever its identifier.
    std::erase_if(Timers(), [hWnd](const auto& timer) { return timer.first.first == hWnd; });
}
