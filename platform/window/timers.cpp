// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/timer_driver.h"

#include "platform/backend.h"

namespace {

// A function-local static, so the slot exists before any static initialiser asks for the driver.
std::unique_ptr<platform::TimerDriver>& CurrentDriver()
{
    static std::unique_ptr<platform::TimerDriver> driver;
    return driver;
}

} // namespace

platform::TimerDriver& platform::Timers()
{
    auto& driver = CurrentDriver();
    // The real-time driver is made on first use, when no test installed one.
    if (!driver)
        driver = CreateRealTimeDriver();
    return *driver;
}

void platform::SetTimerDriver(std::unique_ptr<TimerDriver> driver)
{
    CurrentDriver() = std::move(driver);
}
